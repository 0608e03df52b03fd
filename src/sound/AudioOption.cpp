/*
 * Carries the two volumes between the settings sliders and the save store: Refresh turns saved
 * decibels into slider positions, and each setter turns a position back into decibels, saves it,
 * then passes it to the mixer if that channel is switched on.
 */
#include "sound/AudioOption.h"

#include "equipment/SaveKeys.h"
#include "platform/store/SaveStore.h"
#include "platform/ui/Slider.h"
#include "sound/AudioController.h"

void AudioOption::Refresh() {
    // Each slider takes its own saved volume: a music volume saved alone must show, since it is what plays.
    SaveStore& store = SaveStore::Get();
    if (Slider* s = sfxSlider.Get(); s && store.KeyExists(SaveKeys::SFXSound))
        s->SetValueWithoutNotify(AudioController::SliderPosition(SaveKeys::LoadSFXSound()));
    if (Slider* s = bgmSlider.Get(); s && store.KeyExists(SaveKeys::BGMSound))
        s->SetValueWithoutNotify(AudioController::SliderPosition(SaveKeys::LoadBGMSound()));
}

void AudioOption::SFXSoundSet() {
    Slider* s = sfxSlider.Get();
    if (!s) return;
    const float decibels = AudioController::SliderDecibels(s->value());
    SaveKeys::SaveSFXSound(decibels);
    // The store keeps the slider's own -40 dB at the bottom, so Refresh can place it again; only
    // the mixer gets the -80 dB SliderVolume makes of it.
    if (SaveKeys::LoadSfxOn()) AudioController::SetMixer("SFX", AudioController::SliderVolume(decibels));
}

void AudioOption::BGMSoundSet() {
    Slider* s = bgmSlider.Get();
    if (!s) return;
    const float decibels = AudioController::SliderDecibels(s->value());
    SaveKeys::SaveBGMSound(decibels);
    if (SaveKeys::LoadBgmOn()) AudioController::SetMixer("BGM", AudioController::SliderVolume(decibels));
}
