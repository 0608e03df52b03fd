#pragma once
// The two volume sliders of the settings panel, loudness scales from 0 (silent) to 1 (AudioController::
// SliderDecibels), kept in the save store in decibels from -40 (silent) to 0 ("BGMSound", "SFXSound"); the
// sound player applies them again at every start. While a channel's switch (SettingControler) is off, moving
// its slider only stores the volume for when it comes back on.

#include "platform/core/Component.h"
#include "platform/core/Object.h"

class Slider;

class AudioOption : public Component {
public:
    Ref<Slider> sfxSlider;
    Ref<Slider> bgmSlider;

    // Puts each saved volume on its slider (a slider whose volume was never saved stays as it is).
    void Refresh();
    // Stores the slider's value and applies it.
    void SFXSoundSet();
    void BGMSoundSet();

    void Start() override { Refresh(); }
};
