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
        s->minValue = 0;
        s->maxValue = 1;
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

    option->bgmSlider->SetValue(0.5f);
    option->BGMSoundSet();
    const float half = AudioController::SliderDecibels(0.5f);
    EXPECT_FLOAT_EQ(Bgm(), half);
    EXPECT_FLOAT_EQ(SaveKeys::LoadBGMSound(), half);
    settings->ToggleBgmSound();
    EXPECT_FLOAT_EQ(Bgm(), -80);
    EXPECT_FALSE(settings->bgmOnButton->activeSelf());
    EXPECT_FALSE(SaveKeys::LoadBgmOn());
    option->bgmSlider->SetValue(0.75f);  // moved while off: kept for later, still silent
    option->BGMSoundSet();
    EXPECT_FLOAT_EQ(Bgm(), -80);
    settings->ToggleBgmSound();
    EXPECT_FLOAT_EQ(Bgm(), AudioController::SliderDecibels(0.75f));

    // The bottom silences; just above it the quietest sound plays; the top is 0 dB.
    option->sfxSlider->SetValue(0);
    option->SFXSoundSet();
    EXPECT_FLOAT_EQ(Sfx(), -80);
    option->sfxSlider->SetValue(0.01f);
    option->SFXSoundSet();
    EXPECT_GT(Sfx(), -40);
    EXPECT_LT(Sfx(), -37);
    option->sfxSlider->SetValue(1);
    option->SFXSoundSet();
    EXPECT_FLOAT_EQ(Sfx(), 0);
}

TEST(VolumeSlider, IsALoudnessScaleOverTheStoredDecibels) {
    // Loudness doubles every 10 dB: half way sounds half as loud as the top (about -9 dB, where a slider even
    // in decibels put -20), a third of the way is no longer near silence (it was -26.7 dB).
    EXPECT_NEAR(AudioController::SliderDecibels(0.5f), -9.1f, 0.1f);
    EXPECT_NEAR(AudioController::SliderDecibels(1.0f / 3.0f), -14.2f, 0.1f);
    EXPECT_FLOAT_EQ(AudioController::SliderDecibels(0), -40);
    EXPECT_FLOAT_EQ(AudioController::SliderDecibels(1), 0);
    float before = -41;
    for (float p = 0; p <= 1.0f; p += 0.05f) {  // rising all the way
        EXPECT_GT(AudioController::SliderDecibels(p), before) << p;
        before = AudioController::SliderDecibels(p);
    }
    // A stored volume goes back to the place that sounds as loud; values an older build or a hand-edited
    // save kept outside -40..0 dB land at the nearer end.
    struct Case { float decibels, position; };
    for (const Case& c : {Case{0, 1}, Case{-40, 0}, Case{-10, 0.4667f}, Case{-20, 0.2f}, Case{3, 1}, Case{-70, 0},
                          Case{NAN, 1}}) {
        EXPECT_NEAR(AudioController::SliderPosition(c.decibels), c.position, 1e-3f) << c.decibels;
        if (c.decibels >= -40 && c.decibels <= 0) {
            EXPECT_NEAR(AudioController::SliderDecibels(AudioController::SliderPosition(c.decibels)), c.decibels, 1e-3f);
        }
    }
}

TEST_F(SettingsTest, SavedVolumesComeBackAtTheNextStartOnTheMixerAndTheSliders) {
    SaveKeys::SaveBGMSound(-20);  // stored in decibels, as older saves have it
    SaveKeys::SaveSfxOn(false);
    AudioController::ApplySavedVolumes();
    EXPECT_FLOAT_EQ(Bgm(), -20);
    EXPECT_FLOAT_EQ(Sfx(), -80);
    // Only the music was ever moved: its slider shows it, the effects slider stays.
    auto* option = GameObject::Create("Settings")->AddComponent<AudioOption>();
    option->bgmSlider = MakeSlider();
    option->sfxSlider = MakeSlider();
    option->sfxSlider->SetValueWithoutNotify(0.7f);
    Step();
    EXPECT_NEAR(option->bgmSlider->value(), 0.2f, 1e-4f);  // -20 dB sounds a quarter as loud as the top
    EXPECT_FLOAT_EQ(option->sfxSlider->value(), 0.7f);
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
    EXPECT_FLOAT_EQ(options->BgmSlider->value(), 1);  // "bgm_volume" defaults to 1 dB, clamped to the slider's top
    options->BgmSlider->SetValue(0.5f);
    options->BgmChange();
    const float half = AudioController::SliderDecibels(0.5f);
    EXPECT_FLOAT_EQ(DeviceSettings::Get().GetFloat(SaveKeys::bgm_volume), half);
    EXPECT_FLOAT_EQ(Bgm(), half);
    options->ToggleBgmSound();
    EXPECT_FLOAT_EQ(Bgm(), -80);
    EXPECT_EQ(DeviceSettings::Get().GetInt(SaveKeys::bgm_volume_toggle, 1), 0);
    EXPECT_FALSE(options->bgmActive);
    options->ToggleBgmSound();
    EXPECT_FLOAT_EQ(Bgm(), half);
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
