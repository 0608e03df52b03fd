/*
 * Links the two volume sliders to the saved levels and the mixer.
 */
#include "shell/AudioOption.h"

#include "equipment/SaveKeys.h"
#include "platform/store/SaveStore.h"
#include "platform/ui/Slider.h"
#include "shell/AudioController.h"

void AudioOption::Refresh() {
    SaveStore& store = SaveStore::Get();
    if (!store.KeyExists(SaveKeys::SFXSound)) return;
    // Set without notifying, so showing a saved level does not count as a change by the player.
    if (Slider* s = sfxSlider.Get()) s->SetValueWithoutNotify(SaveKeys::LoadSFXSound());
    if (!store.KeyExists(SaveKeys::BGMSound)) return;
    if (Slider* s = bgmSlider.Get()) s->SetValueWithoutNotify(SaveKeys::LoadBGMSound());
}

void AudioOption::SFXSoundSet() {
    Slider* s = sfxSlider.Get();
    if (!s) return;
    SaveKeys::SaveSFXSound(s->value());
    // The level is saved even while effects are switched off, but the mixer is then left alone, so
    // moving the slider does not bring the sound back.
    if (SaveKeys::LoadSfxOn()) AudioController::SetMixer("SFX", AudioController::SliderVolume(s->value()));
}

void AudioOption::BGMSoundSet() {
    Slider* s = bgmSlider.Get();
    if (!s) return;
    SaveKeys::SaveBGMSound(s->value());
    if (SaveKeys::LoadBgmOn()) AudioController::SetMixer("BGM", AudioController::SliderVolume(s->value()));
}
