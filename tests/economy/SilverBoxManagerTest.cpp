// The free gifts: the timer texts, the waits counted in real time across restarts (the clock moved back
// too), and each gift paid exactly once through its ad — saved before it is shown, and nothing paid for an
// ad cut short.

#include "economy/CashManager.h"
#include "shell/EconomySeams.h"
#include "economy/GoogleAdsManager.h"
#include "economy/SilverBoxManager.h"
#include "equipment/SaveKeys.h"
#include "equipment/EquipmentInventory.h"
#include "inventory/InventoryManager.h"
#include "platform/ads/DesktopAdProvider.h"
#include "platform/core/Assets.h"
#include "platform/device/Device.h"
#include "shell/AlertManager.h"
#include "support/RunFixture.h"

namespace {
constexpr int64_t kSecond = Device::kTicksPerSecond;
constexpr int64_t kJune = Device::kUnixEpochTicks + 1717243200LL * kSecond;  // 2024-06-01 12:00 UTC
}  // namespace

class SilverBoxTest : public RunFixture {
protected:
    void SetUp() override {
        RunFixture::SetUp();
        Assets::SetRoot(ARROWSTORM_SOURCE_DATA_DIR);
        ASSERT_TRUE(DataManager::Initialize());
        EconomySeams::Reset();
        alerts.Start();
        equipment.Start();
        inventory.Start();
        SetLocal(kJune);
    }
    void TearDown() override {
        Device::SetClockOverride(std::nullopt);
        EconomySeams::Reset();
        RunFixture::TearDown();
        DataManager::Clear();
    }
    static void SetLocal(int64_t t) { Device::SetClockOverride(t); }
    // The lobby opens: the two gift managers on their first frame.
    SilverBoxManager& OpenLobby() {
        GameObject* shop = GameObject::Create("Shop");
        shop->AddComponent<CashManager>();
        gifts_ = shop->AddComponent<SilverBoxManager>();
        gifts_->msToWait = 100000;
        gifts_->diaToWait = 600000;
        Step();
        return *gifts_;
    }
    void CloseLobby() {
        if (SilverBoxManager* g = gifts_.Get()) GameObject::Destroy(g->gameObject());
        Step();
    }

    AlertManager alerts;
    EquipmentInventory equipment;
    InventoryManager inventory;
    Ref<SilverBoxManager> gifts_;
};

TEST_F(SilverBoxTest, TimerTextsDropWholeHours) {
    EXPECT_EQ(SilverBoxManager::TimerText(3600 + 5 * 60 + 3, true), "5분 3초");
    EXPECT_EQ(SilverBoxManager::TimerText(3600 + 5 * 60 + 3, false), "5m 3s");
    EXPECT_EQ(SilverBoxManager::TimerText(59.9, true), "0분 59초");
    EXPECT_EQ(SilverBoxManager::TimerText(100, true), "1분 40초");
}

TEST_F(SilverBoxTest, ANewSaveHasBothGiftsReady) {
    SilverBoxManager& g = OpenLobby();
    EXPECT_TRUE(g.silverBtnShown);
    EXPECT_TRUE(g.diaBtnEnabled);
    EXPECT_EQ(g.chestTimerString, "");
}

TEST_F(SilverBoxTest, AClaimedGiftKeepsCountingAcrossARestart) {
    OpenLobby();
    SilverBoxManager::RewardGetGift();
    EXPECT_EQ(equipment.items.size(), 1u);  // the free box's piece, stored
    EXPECT_EQ(SaveKeys::LoadLastSilverAds(), static_cast<uint64_t>(kJune));
    Step();
    EXPECT_FALSE(gifts_->silverBtnShown);
    SetLocal(kJune + kSecond);
    StepSeconds(1.0);
    EXPECT_EQ(gifts_->chestTimerString, "1분 39초 후에 무료로 받기");
    CloseLobby();

    SetLocal(kJune + 30 * kSecond);  // the game was closed for half a minute
    SilverBoxManager& again = OpenLobby();
    EXPECT_FALSE(again.silverBtnShown);
    EXPECT_EQ(again.chestTimerString, "1분 10초 후에 무료로 받기");
    CloseLobby();
    SetLocal(kJune + 101 * kSecond);
    EXPECT_TRUE(OpenLobby().silverBtnShown);
}

TEST_F(SilverBoxTest, AClockSetBackStartsTheWaitAgainFromNowInsteadOfForYears) {
    OpenLobby();
    SilverBoxManager::RewardDiaGift();
    CloseLobby();
    SetLocal(kJune - 365 * Device::kTicksPerDay);
    SilverBoxManager& g = OpenLobby();
    EXPECT_FALSE(g.diaBtnEnabled);
    EXPECT_EQ(g.diaTimerString, "10분 0초");
    EXPECT_EQ(SaveKeys::LoadLastDiaAds(), static_cast<uint64_t>(kJune - 365 * Device::kTicksPerDay));
}

TEST_F(SilverBoxTest, TheDiamondGiftPaysTwentyOnceThroughItsAdAndIsShownAfterItIsSaved) {
    auto provider = std::make_shared<DesktopAdProvider>();
    GoogleAdsManager::Create(provider);
    SilverBoxManager& g = OpenLobby();
    StepSeconds(1.0);  // the ads have loaded
    g.ShowDiaGift();
    ASSERT_TRUE(provider->IsShowing());
    StepSeconds(1.0);
    EXPECT_FLOAT_EQ(DataManager::playerData.diamond, 0);  // not before it was watched
    StepSeconds(3.0);
    EXPECT_FALSE(provider->IsShowing());
    EXPECT_FLOAT_EQ(DataManager::playerData.diamond, 20);
    EXPECT_EQ(SaveKeys::LoadLastDiaAds(), static_cast<uint64_t>(kJune));
    ASSERT_EQ(inventory.itemInfoPanels.size(), 1u);
    EXPECT_EQ(inventory.itemInfoPanels[0].item->num, 20);
    EXPECT_FALSE(g.diaBtnEnabled);
    // The button cannot start another ad until the wait is over.
    g.ShowDiaGift();
    EXPECT_FALSE(provider->IsShowing());
    // The showing has paid: a late second notice for it would find nothing awaiting its reward.
    EXPECT_FALSE(GoogleAdsManager::instance->IsAwaitingReward(GoogleAdsManager::Kind::RewardDia));
}

TEST_F(SilverBoxTest, AnAdCutShortByTheGameClosingPaysNothingAndTheGiftStaysReady) {
    auto provider = std::make_shared<DesktopAdProvider>();
    GoogleAdsManager* ads = GoogleAdsManager::Create(provider);
    OpenLobby();
    StepSeconds(1.0);
    gifts_->GetGift();
    ASSERT_TRUE(provider->IsShowing());
    StepSeconds(1.0);
    // The game is killed in the middle of the ad.
    GameObject::Destroy(ads->gameObject());
    CloseLobby();
    StepSeconds(5.0);
    EXPECT_EQ(equipment.items.size(), 0u);
    EXPECT_EQ(SaveKeys::LoadLastSilverAds(), 0u);
    EXPECT_TRUE(OpenLobby().silverBtnShown);
}
