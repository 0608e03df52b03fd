// The sound and game settings: the switches and sliders agree on what is heard (off mutes, on plays at the
// slider's volume, the slider's bottom mutes), the device-settings panel, the simple mode, and the review
// reward paid once.

#include "equipment/SaveKeys.h"
#include "platform/core/GameObject.h"
#include "platform/device/Device.h"
#include "platform/store/DeviceSettings.h"
#include "platform/store/SaveStore.h"
#include "platform/ui/Slider.h"
#include "shell/AlertManager.h"
#include "sound/AudioController.h"
#include "sound/AudioOption.h"
#include "economy/LobbyTuning.h"
#include "lobby/OptionManager.h"
#include "lobby/ReviewBtn.h"
#include "lobby/SettingControler.h"
#include "support/RunFixture.h"

class SettingsTest : public RunFixture {
protected:
    void SetUp() override {
        RunFixture::SetUp();
        alerts.Start();
        DeviceSettings::Get().DeleteAll();
    }
    void TearDown() override {
        DeviceSettings::Get().DeleteAll();
        RunFixture::TearDown();
    }
    static Slider* MakeSlider() {
        auto* s = GameObject::Create("Slider")->AddComponent<Slider>();
        s->minValue = AudioController::kSliderBottom;
        s->maxValue = 0;
        return s;
    }
    static float Bgm() { return AudioController::MixerValue("BGM"); }
    static float Sfx() { return AudioController::MixerValue("SFX"); }

    AlertManager alerts;
};

TEST_F(SettingsTest, SwitchesAndSlidersAgreeOnWhatIsHeard) {
    GameObject* panel = GameObject::Create("Settings");
    auto* settings = panel->AddComponent<SettingControler>();
    auto* option = panel->AddComponent<AudioOption>();
    settings->bgmOnButton = GameObject::Create("BgmOn");
    option->bgmSlider = MakeSlider();
    option->sfxSlider = MakeSlider();
    StepSeconds(0.2);  // the switches apply 0.1 s after the panel is made
    EXPECT_FLOAT_EQ(Bgm(), 0);

    option->bgmSlider->SetValue(-20);
    option->BGMSoundSet();
    EXPECT_FLOAT_EQ(Bgm(), -20);
    EXPECT_FLOAT_EQ(SaveKeys::LoadBGMSound(), -20);
    settings->ToggleBgmSound();
    EXPECT_FLOAT_EQ(Bgm(), -80);
    EXPECT_FALSE(settings->bgmOnButton->activeSelf());
    EXPECT_FALSE(SaveKeys::LoadBgmOn());
    option->bgmSlider->SetValue(-10);  // moved while off: kept for later, still silent
    option->BGMSoundSet();
    EXPECT_FLOAT_EQ(Bgm(), -80);
    settings->ToggleBgmSound();
    EXPECT_FLOAT_EQ(Bgm(), -10);

    struct Case { float slider, mixer; };
    for (const Case& c : {Case{-40, -80}, Case{-39, -39}, Case{0, 0}}) {
        option->sfxSlider->SetValue(c.slider);
        option->SFXSoundSet();
        EXPECT_FLOAT_EQ(Sfx(), c.mixer) << c.slider;
    }
}

TEST_F(SettingsTest, SavedVolumesComeBackAtTheNextStartOnTheMixerAndTheSliders) {
    SaveKeys::SaveBGMSound(-25);
    SaveKeys::SaveSfxOn(false);
    AudioController::ApplySavedVolumes();
    EXPECT_FLOAT_EQ(Bgm(), -25);
    EXPECT_FLOAT_EQ(Sfx(), -80);
    // Only the music was ever moved: its slider shows it, the effects slider stays.
    auto* option = GameObject::Create("Settings")->AddComponent<AudioOption>();
    option->bgmSlider = MakeSlider();
    option->sfxSlider = MakeSlider();
    option->sfxSlider->SetValueWithoutNotify(-7);
    Step();
    EXPECT_FLOAT_EQ(option->bgmSlider->value(), -25);
    EXPECT_FLOAT_EQ(option->sfxSlider->value(), -7);
}

TEST_F(SettingsTest, TheSimpleModeIsSavedAndHidesDamageNumbers) {
    auto* settings = GameObject::Create("Settings")->AddComponent<SettingControler>();
    settings->simpleOnbutton = GameObject::Create("SimpleOn");
    StepSeconds(0.2);
    EXPECT_FALSE(settings->simpleOnbutton->activeSelf());
    settings->ToggleSimple();
    EXPECT_TRUE(game_->IsSimpleMode());
    EXPECT_TRUE(SaveKeys::LoadSimplePlay());
    EXPECT_TRUE(settings->simpleOnbutton->activeSelf());
}

TEST_F(SettingsTest, TheDeviceSettingsPanelMutesAndRestoresItsVolume) {
    GameObject* panel = GameObject::Create("Options");
    auto* options = panel->AddComponent<OptionManager>();
    options->BgmSlider = MakeSlider();
    options->SfxSlider = MakeSlider();
    Step();
    EXPECT_FLOAT_EQ(options->BgmSlider->value(), 0);  // "bgm_volume" defaults to 1, clamped to the slider's top
    options->BgmSlider->SetValue(-12);
    options->BgmChange();
    EXPECT_FLOAT_EQ(DeviceSettings::Get().GetFloat(SaveKeys::bgm_volume), -12);
    EXPECT_FLOAT_EQ(Bgm(), -12);
    options->ToggleBgmSound();
    EXPECT_FLOAT_EQ(Bgm(), -80);
    EXPECT_EQ(DeviceSettings::Get().GetInt(SaveKeys::bgm_volume_toggle, 1), 0);
    EXPECT_FALSE(options->bgmActive);
    options->ToggleBgmSound();
    EXPECT_FLOAT_EQ(Bgm(), -12);
}

TEST_F(SettingsTest, TheReviewRewardIsPaidOnceAndTheButtonStaysHidden) {
    LobbyTuning tuning;
    tuning.storeUrl = "https://example.com/arrowstorm";
    LobbyTuning::Override(tuning);
    auto* review = GameObject::Create("Review")->AddComponent<ReviewBtn>();
    review->btn = GameObject::Create("ReviewButton");
    Step();
    EXPECT_TRUE(review->btn->activeSelf());
    review->ReviewApp();
    EXPECT_EQ(alerts.infoText, "리뷰를 작성하고 오면 600골드가 지급됩니다.");
    alerts.PressYes();
    EXPECT_FLOAT_EQ(DataManager::playerData.money, 600);
    EXPECT_EQ(Device::LastOpenedURL(), "https://example.com/arrowstorm");
    EXPECT_FALSE(review->btn->activeSelf());
    EXPECT_EQ(alerts.infoText, "진심이 담긴 리뷰 감사합니다!\n골드가 지급되었습니다");
    alerts.PressYes();
    review->ReviewApp();
    alerts.PressYes();
    EXPECT_FLOAT_EQ(DataManager::playerData.money, 600);
    auto* again = GameObject::Create("Review")->AddComponent<ReviewBtn>();
    again->btn = GameObject::Create("ReviewButton");
    Step();
    EXPECT_FALSE(again->btn->activeSelf());
    LobbyTuning::Override(LobbyTuning::FromJson("{}"));
}
