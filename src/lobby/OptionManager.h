#pragma once
// A sound panel kept in the device's stored settings instead of the save store: two volume sliders (loudness
// scales like the lobby's, stored as "bgm_volume", "sfx_volume" in decibels, the bottom silencing) and two
// mute buttons ("bgm_volume_toggle", "sfx_volume_toggle": 1 on, 0 muted) whose pictures swap between an
// active and an inactive sprite. It acts on the same mixer volumes as the lobby's settings; whichever is
// applied last is heard.
//
// No screen of the game carries one yet: the lobby's settings panel uses SettingControler and AudioOption
// (saved with the progress). It is kept for a panel that should follow the device rather than the save.

#include "platform/core/Component.h"
#include "platform/core/Object.h"

#include <string>

class Image;
class Slider;

class OptionManager : public Component {
public:
    std::string BgmParameterName = "BGM";
    std::string SfxParameterName = "SFX";
    Ref<Slider> BgmSlider;
    Ref<Slider> SfxSlider;
    Ref<Image> bgmButton;
    Ref<Image> sfxButton;
    std::string bgm_activeImage, bgm_inActiveImage, sfx_activeImage, sfx_inActiveImage;  // sprite paths
    float volume = 0;  // the last slider volume, in decibels

    // Whether each button shows its active sprite (kept whether or not the images exist).
    bool bgmActive = true, sfxActive = true;

    void LoadingSound();
    void ToggleBgmSound();
    void ToggleSfxSound();
    void BgmChange();
    void SfxChange();

    void Start() override;

private:
    void Toggle(const char* toggleKey, const char* volumeKey, const std::string& parameter, bool& active);
    void ShowButton(bool bgm);
};
