/*
 * Applies three saved switches to the mixer, the game controller and their marks. The toggles
 * invert the saved value, not the mark, and pass it to the setter that does the work. LoadingSound
 * uses the same setters, so loading also writes back the values it has just read.
 */
#include "lobby/SettingControler.h"

#include "equipment/SaveKeys.h"
#include "sound/AudioController.h"
#include "shell/GameController.h"

namespace {
void Show(const Ref<GameObject>& obj, bool& mirror, bool on) {
    mirror = on;
    if (obj) obj->SetActive(on);
}
}  // namespace

void SettingControler::ToggleSimpleMode(bool toto) {
    Show(simpleOnbutton, simpleShown, toto);
    // The game controller handles the change when there is one; otherwise the choice is saved
    // directly.
    if (GameController* game = GameController::instance)
        game->SetSimpleMode(toto);
    else
        SaveKeys::SaveSimplePlay(toto);
}

void SettingControler::LoadingSound() {
    SetBgm(SaveKeys::LoadBgmOn());
    SetSfx(SaveKeys::LoadSfxOn());
    ToggleSimpleMode(SaveKeys::LoadSimplePlay());
}

void SettingControler::SetBgm(bool isOn) {
    SaveKeys::SaveBgmOn(isOn);
    AudioController::SetMixer(BgmParameterName,
                              isOn ? AudioController::SliderVolume(SaveKeys::LoadBGMSound()) : AudioController::kMute);
    Show(bgmOnButton, bgmShown, isOn);
}

void SettingControler::SetSfx(bool isOn) {
    SaveKeys::SaveSfxOn(isOn);
    AudioController::SetMixer(SfxParameterName,
                              isOn ? AudioController::SliderVolume(SaveKeys::LoadSFXSound()) : AudioController::kMute);
    Show(sfxOnbutton, sfxShown, isOn);
}

void SettingControler::ToggleBgmSound() { SetBgm(!SaveKeys::LoadBgmOn()); }
void SettingControler::ToggleSfxSound() { SetSfx(!SaveKeys::LoadSfxOn()); }
void SettingControler::ToggleSimple() { ToggleSimpleMode(!SaveKeys::LoadSimplePlay()); }

void SettingControler::Start() {
    Invoke([this] { LoadingSound(); }, 0.1f);
}
