/*
 * Connects two volume sliders and two mute buttons to the device settings and the audio mixer. A
 * slider position is turned into decibels, stored, and converted again for the mixer; the mute
 * switches are stored under separate keys. Start places the sliders first and then lets
 * LoadingSound apply the stored values to the mixer and the buttons. The active flags only mirror
 * the stored switches and select the sprites.
 */
#include "lobby/OptionManager.h"

#include "equipment/SaveKeys.h"
#include "platform/render/SpriteFactory.h"
#include "platform/store/DeviceSettings.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "sound/AudioController.h"

void OptionManager::ShowButton(bool bgm) {
    const Ref<Image>& img = bgm ? bgmButton : sfxButton;
    const bool active = bgm ? bgmActive : sfxActive;
    const std::string& path = bgm ? (active ? bgm_activeImage : bgm_inActiveImage)
                                  : (active ? sfx_activeImage : sfx_inActiveImage);
    // A missing sprite path leaves the current picture as it is.
    if (Image* i = img.Get(); i && !path.empty()) i->sprite = SpriteFactory::Get(path);
}

void OptionManager::LoadingSound() {
    const DeviceSettings& s = DeviceSettings::Get();
    // A switch that was never stored counts as on.
    bgmActive = s.GetInt(SaveKeys::bgm_volume_toggle, 1) == 1;
    AudioController::SetMixer(BgmParameterName, bgmActive ? AudioController::SliderVolume(s.GetFloat(SaveKeys::bgm_volume, 0.0f)) : AudioController::kMute);
    ShowButton(true);
    sfxActive = s.GetInt(SaveKeys::sfx_volume_toggle, 1) == 1;
    AudioController::SetMixer(SfxParameterName, sfxActive ? AudioController::SliderVolume(s.GetFloat(SaveKeys::sfx_volume, 0.0f)) : AudioController::kMute);
    ShowButton(false);
}

// Flips one stored switch; active refers to the caller's bgmActive or sfxActive. The callers must
// run ShowButton afterwards, because it picks the sprite from that flag.
void OptionManager::Toggle(const char* toggleKey, const char* volumeKey, const std::string& parameter, bool& active) {
    DeviceSettings& s = DeviceSettings::Get();
    if (s.GetInt(toggleKey, 1) == 0) {
        s.SetInt(toggleKey, 1);
        // Muting never touches the volume key, so the earlier volume can be read back here.
        AudioController::SetMixer(parameter, AudioController::SliderVolume(s.GetFloat(volumeKey, 0.0f)));
        active = true;
    } else {
        // With nothing stored the default of 1 leads here, so the first press mutes.
        s.SetInt(toggleKey, 0);
        AudioController::SetMixer(parameter, AudioController::kMute);
        active = false;
    }
    s.Save();
}

void OptionManager::ToggleBgmSound() {
    Toggle(SaveKeys::bgm_volume_toggle, SaveKeys::bgm_volume, BgmParameterName, bgmActive);
    ShowButton(true);
}

void OptionManager::ToggleSfxSound() {
    Toggle(SaveKeys::sfx_volume_toggle, SaveKeys::sfx_volume, SfxParameterName, sfxActive);
    ShowButton(false);
}

void OptionManager::BgmChange() {
    Slider* slider = BgmSlider.Get();
    if (!slider) return;
    volume = AudioController::SliderDecibels(slider->value());
    // The decibels are stored, not the slider position, so Start has to convert them back with
    // SliderPosition.
    DeviceSettings::Get().SetFloat(SaveKeys::bgm_volume, volume);
    AudioController::SetMixer(BgmParameterName, AudioController::SliderVolume(volume));
    DeviceSettings::Get().Save();
}

void OptionManager::SfxChange() {
    Slider* slider = SfxSlider.Get();
    if (!slider) return;
    volume = AudioController::SliderDecibels(slider->value());
    DeviceSettings::Get().SetFloat(SaveKeys::sfx_volume, volume);
    AudioController::SetMixer(SfxParameterName, AudioController::SliderVolume(volume));
    DeviceSettings::Get().Save();
}

void OptionManager::Start() {
    const DeviceSettings& s = DeviceSettings::Get();
    // The sliders are loudness scales over the stored decibels; a volume never stored puts them at the top.
    if (Slider* b = BgmSlider.Get()) b->SetValueWithoutNotify(AudioController::SliderPosition(s.GetFloat(SaveKeys::bgm_volume, 1.0f)));
    // Setting the value without notifying keeps this placement from being handled as a change made
    // by the player.
    if (Slider* f = SfxSlider.Get()) f->SetValueWithoutNotify(AudioController::SliderPosition(s.GetFloat(SaveKeys::sfx_volume, 1.0f)));
    LoadingSound();
}
