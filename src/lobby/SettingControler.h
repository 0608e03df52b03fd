#pragma once
// The lobby settings panel's switches: music on/off, effects on/off and the simple mode, kept in the save
// store ("bgmOn", "sfxOn", "simplePlay"). Each switch's "on" mark (`bgmOnButton`, …) shows while it is on.
//
// The switches share the mixer with the volume sliders of the same panel (AudioOption): off mutes, on plays
// at the slider's saved volume, so the two controls never disagree about what is heard.

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"

#include <string>

class SettingControler : public Component {
public:
    std::string BgmParameterName = "BGM";
    std::string SfxParameterName = "SFX";
    Ref<GameObject> bgmOnButton;
    Ref<GameObject> sfxOnbutton;
    Ref<GameObject> simpleOnbutton;

    // Whether each mark shows (kept whether or not the objects exist).
    bool bgmShown = true, sfxShown = true, simpleShown = false;

    void ToggleSimpleMode(bool toto);
    // Applies the saved switches (0.1 s after the panel is created).
    void LoadingSound();
    void SetBgm(bool isOn);
    void SetSfx(bool isOn);
    void ToggleBgmSound();
    void ToggleSfxSound();
    void ToggleSimple();

    void Start() override;
};
