// The trader: its price table, the five exchanges of a visit and what each takes, refusals that change
// nothing, the paused run, the bought rune acting at once, and the spot that opens it.

#include "run/player/PlayerController.h"
#include "run/runitems/AbilityLedger.h"
#include "run/runitems/RunItemsFixture.h"
#include "run/runitems/TradingManager.h"
#include "run/runitems/TradingSpot.h"
#include "screens/RunHud.h"
#include "screens/TradingUi.h"
#include "run/StageController.h"

class TradingTest : public RunItemsFixture {
protected:
    void SetUp() override {
        RunItemsFixture::SetUp();
        // The character as the run places it: its body and collider touch the spots.
        player = GameObject::Instantiate(PlayerController::MakeTemplate(), {})->GetComponent<PlayerController>();
        player->attacking = false;
        MakeManagersWithUi();
        trader = BuildTradingUi(&canvas->transform()).trader;
        Step();
    }

    // Opens the trader with `offer` (the draw replaced, so the test knows what is offered).
    void Open(const std::shared_ptr<Item>& offer) {
        trader->OpenTrading();
        trader->ShowOffer(offer);
    }
    void Hold(const std::shared_ptr<Item>& item, int copies) {
        for (int i = 0; i < copies; ++i) manager->SelectItem(item);
    }
    // Common copies held on the strip.
    int CommonHeld() {
        int n = 0;
        for (const auto& icon : manager->itemListPanels)
            if (icon && icon->item && icon->item->itemRank == 0) n += icon->item->num;
        return n;
    }
    // Lets the paid copies leave (0.3 s of real time each).
    void HandOver() { Step(static_cast<int>(0.3 / kFrame) * 6 + 4); }

    PlayerController* player = nullptr;
    TradingManager* trader = nullptr;
};

TEST_F(TradingTest, ThePriceFollowsTheRankOfTheOffer) {
    EXPECT_EQ(TradingManager::NeedNumFor(0), 1);
    EXPECT_EQ(TradingManager::NeedNumFor(1), 2);
    EXPECT_EQ(TradingManager::NeedNumFor(2), 3);
    EXPECT_EQ(TradingManager::NeedNumFor(3), 5);
    EXPECT_EQ(TradingManager::NeedNumFor(4), 1);
}

TEST_F(TradingTest, AUniqueOfferWithFourCommonsHeldIsRefusedAndTenPayForTwo) {
    const auto unique = Ability(17);
    ASSERT_EQ(unique->itemRank, 3);
    Hold(Stat(0), 4);
    Open(unique);
    EXPECT_EQ(trader->priceString, "무작위 일반 아이템x5");
    EXPECT_EQ(trader->buttonString, "무작위 일반 아이템 5개와 교환");
    trader->TradingOn();
    HandOver();
    EXPECT_EQ(CommonHeld(), 4) << "refused: nothing given up";
    EXPECT_EQ(runes->IsHaveAbility(17), 0);
    EXPECT_EQ(trader->tradingCount, 5);
    EXPECT_EQ(trader->countString, "남은 횟수: 5");
    EXPECT_TRUE(trader->IsOpen());
    trader->OffPanel();

    Hold(Stat(2), 6);  // ten Commons now
    Open(unique);
    for (int i = 0; i < 3; ++i) {
        trader->TradingOn();
        HandOver();
    }
    EXPECT_EQ(runes->IsHaveAbility(17), 2);
    EXPECT_EQ(CommonHeld(), 0);
    EXPECT_EQ(trader->tradingCount, 3);
    EXPECT_EQ(AbilityLedger::Trades(), 2);
}

TEST_F(TradingTest, ACommonOfferCostsACopyOfAnotherCommonNeverOfItself) {
    Hold(Stat(0), 3);
    Open(Stat(0));
    trader->TradingOn();
    HandOver();
    EXPECT_EQ(runes->IsHaveStatus(0), 3) << "its own copies are not the price";
    Hold(Stat(7), 1);
    trader->TradingOn();
    HandOver();
    EXPECT_EQ(runes->IsHaveStatus(0), 4);
    EXPECT_EQ(runes->IsHaveStatus(7), 0);
}

TEST_F(TradingTest, FiveExchangesCloseTheTraderAndTheRunGoesOn) {
    Hold(Stat(0), 5);
    const float evasion = player->playerStatus.evasion;
    Open(Ability(11));  // Rare: two Commons each
    ASSERT_EQ(trader->needNum, 2);
    Hold(Stat(2), 5);
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.0f) << "the run waits while the trader is open";
    for (int i = 0; i < 5; ++i) {
        trader->TradingOn();
        HandOver();
    }
    EXPECT_FALSE(trader->IsOpen());
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
    // The bought rune counts like any other gain: its icon and its effect.
    EXPECT_EQ(runes->IsHaveAbility(11), 5);
    EXPECT_NEAR(player->playerStatus.evasion, evasion + 0.4f, 1e-5);
    int icon = -1;
    for (int i = 0; i < Icons(); ++i)
        if (Icon(i).item->id == 11 && !Icon(i).item->isStatus) icon = Icon(i).item->num;
    EXPECT_EQ(icon, 5);
    EXPECT_EQ(CommonHeld(), 0);
}

TEST_F(TradingTest, TouchingASpotOpensTheTraderOnceAndTheSpotGoes) {
    GameObject* spot = GameObject::Instantiate(TradingSpot::MakeTemplate(), {3, 0});
    Ref<GameObject> alive(spot);
    Step();
    EXPECT_FALSE(trader->IsOpen());
    player->transform().SetPosition({3, 0});
    Step(3);
    EXPECT_TRUE(trader->IsOpen());
    EXPECT_FALSE(alive);
    EXPECT_NE(trader->offer, nullptr);
    EXPECT_EQ(trader->tradingCount, 5);
    EXPECT_EQ(AbilityLedger::TraderVisits(), 1);
    trader->OffPanel();
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
}

TEST_F(TradingTest, TheBackKeyClosesTheTraderAsItsCloseButtonDoes) {
    StageController* stage = MakeStage();
    BuildRunHud(&canvas->transform(), *stage, player);
    Step();
    Open(Stat(0));
    ASSERT_TRUE(trader->IsOpen());
    game_->ABBPanel();
    EXPECT_FALSE(trader->IsOpen());
    EXPECT_FALSE(stage->isPause) << "closing the trader is all the key does";
}
