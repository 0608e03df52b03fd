/*
 * Turns a table and number into one clip, and decibels into volume steps. PlayEffect and PlayMusic
 * look the clip up with Clip and pass it to the device file's Play or StartMusic. SetFloat stores
 * a level and then calls ApplyVolumes, so a level set while silent is kept and GetFloat still
 * returns it.
 */
#include "audio/AudioSystem.h"

// What the desktop's device (AudioSystemMixer.cpp, SDL2_mixer) and the web's (AudioSystemWeb.cpp, a small mixer
// over SDL's own device) share: the two mixer parameters, the clip tables' look-ups, playing by number and the
// decibel arithmetic. Each device file has the rest: opening, playing, pausing, volumes.

#include "core/Log.h"

#include <algorithm>
#include <cmath>

bool AudioSystem::SetFloat(std::string_view name, float decibels) {
    float* target = name == "BGM" ? &bgmDecibels_ : name == "SFX" ? &sfxDecibels_ : nullptr;
    if (!target) {
        if (!toldBadName_) LogWarn("Audio: the mixer has no parameter \"{}\" (only BGM and SFX)", name);
        toldBadName_ = true;
        return false;
    }
    // std::clamp would let NaN through, as its comparisons are all false. The old level stays, and
    // this refusal is not logged.
    if (std::isnan(decibels)) return false;
    *target = std::clamp(decibels, kSilentDecibels, kMaxDecibels);
    ApplyVolumes();
    return true;
}

bool AudioSystem::GetFloat(std::string_view name, float& decibels) const {
    if (name == "BGM") {
        decibels = bgmDecibels_;
        return true;
    }
    if (name == "SFX") {
        decibels = sfxDecibels_;
        return true;
    }
    return false;
}

AudioClip* AudioSystem::Clip(int table, int number) {
    if (table < 0 || number < 0 || static_cast<size_t>(table) >= tables_.size()) return nullptr;
    auto& list = tables_[static_cast<size_t>(table)];
    if (static_cast<size_t>(number) >= list.size()) return nullptr;
    return list[static_cast<size_t>(number)].get();
}

int AudioSystem::ClipCount(int table) const {
    if (table < 0 || static_cast<size_t>(table) >= tables_.size()) return 0;
    const auto& list = tables_[static_cast<size_t>(table)];
    // Gaps below the last clip count: with clips at 0 and 2 only, the result is 3, and Clip(table,
    // 1) is null.
    int n = static_cast<int>(list.size());
    while (n > 0 && !list[static_cast<size_t>(n - 1)]) --n;
    return n;
}

void AudioSystem::NoteSilentOnce() {
    if (toldSilent_) return;
    toldSilent_ = true;
    LogDebug("Audio: silent, nothing is played");
}

bool AudioSystem::PlayEffect(int table, int number) {
    AudioClip* clip = Clip(table, number);
    if (!clip) {
        // insert reports true only for a new pair. PlayMusic uses the same set, so a number
        // already missed as an effect is not logged again as music.
        if (toldMissing_.insert({table, number}).second)
            LogWarn("Audio: there is no sound {} in table {}", number, table);
        return false;
    }
    return Play(*clip);
}

bool AudioSystem::PlayEffect(AudioClip& clip) { return Play(clip); }

bool AudioSystem::PlayMusic(int table, int number) {
    AudioClip* clip = Clip(table, number);
    if (!clip) {
        if (toldMissing_.insert({table, number}).second)
            LogWarn("Audio: there is no music {} in table {}", number, table);
        return false;
    }
    return StartMusic(*clip);
}

bool AudioSystem::PlayMusic(AudioClip& clip) { return StartMusic(clip); }

float AudioSystem::DecibelsToGain(float decibels) {
    if (!(decibels > kSilentDecibels)) return 0.0f;  // also NaN
    return std::pow(10.0f, std::min(decibels, kMaxDecibels) / 20.0f);
}

int AudioSystem::DecibelsToVolume(float decibels) {
    const float gain = DecibelsToGain(decibels);
    if (gain <= 0.0f) return 0;
    // -6 dB gives 0.501 * 128, so step 64. -60 dB gives 0.128, which rounds to 0 and is raised to
    // 1 by the clamp; +20 dB gives 1280 and is cut to 128.
    const int v = static_cast<int>(std::lround(gain * kMaxVolume));
    return std::clamp(v, 1, kMaxVolume);
}

float AudioSystem::VolumeToDecibels(int volume) {
    if (volume <= 0) return kSilentDecibels;
    // Step 64 gives about -6 dB and step 1 about -42 dB.
    const float db = 20.0f * std::log10(static_cast<float>(std::min(volume, kMaxVolume)) / kMaxVolume);
    return std::max(db, kSilentDecibels);
}
