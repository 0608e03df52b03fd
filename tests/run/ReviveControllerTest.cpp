// The revive offer: which buttons show, the real-time countdown over a frozen run, the three revive paths
// (diamonds, a rewarded ad, a free revive) and their refusals, the clear-out after a revive, the death
// routine's hand-over, and the panel the run screen builds.

#include "economy/GoogleAdsManager.h"
#include "equipment/SaveKeys.h"
#include "platform/ads/DesktopAdProvider.h"
#include "platform/device/Device.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"
#include "screens/ReviveUi.h"
#include "shell/AlertManager.h"
#include "run/ReviveController.h"
#include "support/RunFixture.h"

#include <memory>
#include <string>

namespace {

class ReviveControllerTest : public RunFixture {
protected:
    void SetUp() override {
        RunFixture::SetUp();
        Device::SetReachable(true);
        alerts.Start();
        stage = MakeStage();
        player = MakePlayer();
        GameObject* go = GameObject::Create("ReviveOffer");
        revive = go->AddComponent<ReviveController>();
        Run(0.1);
    }
    void TearDown() override {
        Device::ResetReachable();
        RunFixture::TearDown();
    }

    // The character as dead as the death routine leaves it before the offer.
    void Kill() {
        player->playerStatus.currentHealth = -1;
        player->die = true;
    }
    // An ad manager over the desktop stand-in with quick loads; its set-up has run and the ads have loaded.
    DesktopAdProvider* MakeAds(bool failLoads = false) {
        auto provider = std::make_shared<DesktopAdProvider>();
        provider->SetFailLoads(failLoads);
        provider->SetLoadDelay(0.1);
        provider->SetShowSeconds(2.0);
        GoogleAdsManager::reviveUnitId = "revive-unit";
        GoogleAdsManager::Create(provider);
        StepSeconds(0.3);
        return provider.get();
    }
    static float Diamonds() { return DataManager::playerData.diamond; }

    AlertManager alerts;
    StageController* stage = nullptr;
    PlayerController* player = nullptr;
    ReviveController* revive = nullptr;
};

}  // namespace

TEST_F(ReviveControllerTest, ButtonsFollowTheConnectionAndTheFreeRevivesOwned) {
    struct Case {
        bool online;
        int free;
        bool ads, dia, freeBtn;
        const char* count;
    } cases[] = {
        {true, 0, true, true, false, ""},
        {false, 0, false, true, false, ""},  // offline: only the diamond button
        {true, 2, false, false, true, "남은 무료 부활 :2"},
        {false, 1, false, false, true, "남은 무료 부활 :1"},
    };
    for (const Case& c : cases) {
        Device::SetReachable(c.online);
        SaveKeys::SaveFreeRevive(c.free);
        revive->freeCountString.clear();
        revive->RevivePanelOn();
        EXPECT_TRUE(revive->IsOpen());
        EXPECT_EQ(revive->adsShown, c.ads) << c.online << " " << c.free;
        EXPECT_EQ(revive->diaShown, c.dia) << c.online << " " << c.free;
        EXPECT_EQ(revive->freeShown, c.freeBtn) << c.online << " " << c.free;
        EXPECT_EQ(revive->freeCountString, c.count);
        revive->RevivePanelOff();
    }
}

TEST_F(ReviveControllerTest, CountdownRunsInRealTimeWhileTheRunIsFrozenThenTheRunFails) {
    Kill();
    revive->RevivePanelOn();
    EXPECT_EQ(Time::timeScale(), 0.0f);
    const float runTime = stage->timer;
    std::string seen = revive->timerString;
    for (int second = 1; second <= 4; ++second) {
        StepSeconds(1.0);
        seen += revive->timerString;
    }
    EXPECT_EQ(seen, "54321");
    EXPECT_TRUE(revive->IsOpen());
    EXPECT_FLOAT_EQ(stage->timer, runTime);  // nothing of the run moved meanwhile
    StepSeconds(1.05);
    EXPECT_FALSE(revive->IsOpen());
    EXPECT_EQ(Time::timeScale(), 1.0f);
}

TEST_F(ReviveControllerTest, TooFewDiamondsKeepTheOfferOpenAndChargeNothing) {
    DataManager::playerData.diamond = 29;
    Kill();
    revive->RevivePanelOn();
    revive->DiaRevive();
    EXPECT_TRUE(revive->IsOpen());
    EXPECT_TRUE(alerts.IsOpen());
    EXPECT_EQ(alerts.infoText, "소지한 다이아가 부족합니다");
    EXPECT_FLOAT_EQ(Diamonds(), 29);
    EXPECT_TRUE(player->die);
    alerts.PressYes();

    DataManager::playerData.diamond = 30;
    revive->DiaRevive();
    EXPECT_FALSE(revive->IsOpen());
    EXPECT_FLOAT_EQ(Diamonds(), 0);
    EXPECT_FALSE(player->die);
    EXPECT_FLOAT_EQ(player->playerStatus.currentHealth, player->playerStatus.maxHealth * 0.3f);
    EXPECT_TRUE(player->superArmor);
    EXPECT_EQ(Time::timeScale(), 1.0f);
    // A second press after the revive charges nothing.
    DataManager::playerData.diamond = 100;
    revive->DiaRevive();
    EXPECT_FLOAT_EQ(Diamonds(), 100);
}

TEST_F(ReviveControllerTest, FreeReviveSpendsOneSavedRevive) {
    SaveKeys::SaveFreeRevive(2);
    Kill();
    revive->RevivePanelOn();
    EXPECT_EQ(revive->freeCountString, "남은 무료 부활 :2");
    revive->FreeRevive();
    EXPECT_EQ(SaveKeys::LoadFreeRevive(), 1);
    EXPECT_FALSE(player->die);
    EXPECT_FALSE(revive->IsOpen());

    // With none saved the free path does nothing (the count never goes below 0).
    SaveKeys::SaveFreeRevive(0);
    Kill();
    revive->RevivePanelOn();
    revive->FreeRevive();
    EXPECT_EQ(SaveKeys::LoadFreeRevive(), 0);
    EXPECT_TRUE(revive->IsOpen());
}

TEST_F(ReviveControllerTest, MonstersAroundTheCharacterDieHalfASecondAfterTheRevive) {
    Monster* near = MakeMonster({4.0f, 4.0f});
    Monster* far = MakeMonster({40.0f, 0.0f});
    SaveKeys::SaveFreeRevive(1);
    Kill();
    revive->RevivePanelOn();
    revive->FreeRevive();
    Run(0.4);
    EXPECT_FALSE(near->isDie);
    Run(0.2);
    EXPECT_TRUE(near->isDie);
    EXPECT_FALSE(far->isDie);
}

TEST_F(ReviveControllerTest, DeathRoutineOpensTheOfferAndFailsTheRunWhenItIsDeclined) {
    stage->timer = 400;  // past 300 s the offer comes with chance one half
    // A seed whose first draw is below one half, so this death gets the offer.
    uint32_t seed = 1;
    for (;; ++seed) {
        Random::InitState(seed);
        if (Random::value() < 0.5f) break;
    }
    Random::InitState(seed);
    player->Die();
    Run(0.35);
    ASSERT_TRUE(revive->IsOpen());
    EXPECT_TRUE(player->reviveUsed);
    StepSeconds(2.0);  // game time is frozen: the run is not failed while the offer waits
    EXPECT_FALSE(stage->outcome.ended);
    revive->GiveUp();
    Run(0.3);
    EXPECT_TRUE(stage->outcome.ended);
    EXPECT_FALSE(stage->outcome.isWin);
}

TEST_F(ReviveControllerTest, DeathRoutineGoesOnAfterARevive) {
    stage->timer = 400;
    uint32_t seed = 1;
    for (;; ++seed) {
        Random::InitState(seed);
        if (Random::value() < 0.5f) break;
    }
    Random::InitState(seed);
    SaveKeys::SaveFreeRevive(1);
    player->Die();
    Run(0.35);
    ASSERT_TRUE(revive->IsOpen());
    revive->FreeRevive();
    Run(1.0);
    EXPECT_FALSE(stage->outcome.ended);
    EXPECT_FALSE(player->die);
}

TEST_F(ReviveControllerTest, AnAdThatFailsToLoadHoldsTheCountdownAndGrantsNothing) {
    DesktopAdProvider* ads = MakeAds(/*failLoads=*/true);
    Kill();
    revive->RevivePanelOn();
    StepSeconds(1.0);
    ASSERT_EQ(revive->timerString, "4");
    revive->AdsRevive();
    EXPECT_TRUE(revive->timeStop);
    EXPECT_TRUE(alerts.IsOpen());
    EXPECT_EQ(alerts.infoText, GoogleAdsManager::kNotReadyMessage);
    StepSeconds(10.0);
    EXPECT_TRUE(revive->IsOpen());  // held for good: no countdown closes it
    EXPECT_EQ(revive->timerString, "4");
    EXPECT_TRUE(player->die);
    EXPECT_FALSE(ads->IsShowing());
    alerts.PressYes();

    // The next load succeeds: the ad plays and its reward revives.
    ads->SetFailLoads(false);
    revive->AdsRevive();  // not loaded yet: asks again
    StepSeconds(0.3);
    ASSERT_TRUE(ads->IsLoaded("revive-unit"));
    alerts.PressYes();
    revive->AdsRevive();
    EXPECT_TRUE(ads->IsShowing());
    StepSeconds(1.0);
    EXPECT_TRUE(player->die);  // not before the ad has been watched
    StepSeconds(1.2);
    EXPECT_FALSE(ads->IsShowing());
    EXPECT_FALSE(player->die);
    EXPECT_FALSE(revive->IsOpen());
    EXPECT_EQ(Time::timeScale(), 1.0f);
}

TEST_F(ReviveControllerTest, WithNoAdsTheAdButtonRevivesAtOnce) {
    MakeAds();
    SaveKeys::SaveNoAds(true);
    Kill();
    revive->RevivePanelOn();
    revive->AdsRevive();
    EXPECT_FALSE(player->die);
    EXPECT_FALSE(revive->IsOpen());
}

TEST_F(ReviveControllerTest, ARewardThatArrivesAfterTheOfferClosedRaisesNoOne) {
    Kill();
    revive->RevivePanelOn();
    revive->GiveUp();
    revive->Revive();
    EXPECT_TRUE(player->die);
}

TEST_F(ReviveControllerTest, BuiltPanelShowsTheOfferAndItsButtonsAct) {
    GameObject* canvas = GameObject::Create("Canvas2");
    canvas->AddComponent<Canvas>();
    GameObject::Destroy(revive->gameObject());
    Step();
    ReviveController* built = BuildReviveUi(&canvas->transform());
    ASSERT_NE(built, nullptr);
    EXPECT_EQ(ReviveController::instance.Get(), built);
    ASSERT_TRUE(built->panel);
    EXPECT_FALSE(built->panel->activeSelf());

    DataManager::playerData.diamond = 45;
    Kill();
    RunSeams::Get().openReviveOffer();  // the death routine's call
    EXPECT_TRUE(built->panel->activeSelf());
    EXPECT_EQ(built->timerText->text, "5");
    EXPECT_TRUE(built->diaBtn->activeSelf());
    EXPECT_TRUE(built->adsBtn->activeSelf());
    EXPECT_FALSE(built->freeBtn->activeSelf());
    StepSeconds(1.0);
    EXPECT_EQ(built->timerText->text, "4");  // the countdown lives on the always-active root

    built->diaBtn->GetComponent<Button>()->Click();
    EXPECT_FALSE(built->panel->activeSelf());
    EXPECT_FLOAT_EQ(Diamonds(), 15);
    EXPECT_FALSE(player->die);
}
