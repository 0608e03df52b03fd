// The free gifts: the timer texts, the waits counted in real time across restarts (the clock moved back
// too), and each gift paid exactly once through its ad — saved before it is shown, and nothing paid for an
// ad cut short.

#include "economy/CashManager.h"
#include "shell/EconomySeams.h"
#include "economy/GoogleAdsManager.h"
#include "economy/RealClock.h"
#include "economy/SilverBoxManager.h"
#include "equipment/SaveKeys.h"
#include "equipment/EquipmentInventory.h"
#include "inventory/InventoryManager.h"
#include "platform/ads/DesktopAdProvider.h"
#include "platform/core/Assets.h"
#include "platform/device/Device.h"
#include "shell/AlertManager.h"
#include "equipment/SaveLayout.h"
#include "support/KillDrill.h"
#include "support/RunFixture.h"
#include "support/ZoneScope.h"

#include <cstdlib>
#include <iostream>
#include <ctime>
#include <optional>
#include <string>

namespace {
constexpr int64_t kSecond = Device::kTicksPerSecond;
constexpr int64_t kJune = Device::kUnixEpochTicks + 1717243200LL * kSecond;  // 2024-06-01 12:00 UTC

std::string TimerOf(int seconds) { return SilverBoxManager::TimerText(seconds, true); }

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
    EXPECT_EQ(SilverBoxManager::ClaimUtc(SaveKeys::LoadLastSilverAds()), RealClock::UtcOfLocal(kJune));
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

// Clock set back, start, clock put right, start: the claim ahead of the clock was once saved as "now", so
// putting the clock right counted the gap as waited and both gifts were ready at once. The claim is kept:
// behind it the wait runs from when the clock was seen behind (one wait, not a year); once the clock is
// right the wait counts from the real claim.
TEST_F(SilverBoxTest, AClockSetBackKeepsTheClaimSoPuttingItRightPaysNothingEarly) {
    OpenLobby();
    SilverBoxManager::RewardGetGift();
    SilverBoxManager::RewardDiaGift();
    CloseLobby();
    const uint64_t silverClaim = SaveKeys::LoadLastSilverAds(), diaClaim = SaveKeys::LoadLastDiaAds();

    SetLocal(kJune - 365 * Device::kTicksPerDay);  // a year back
    SilverBoxManager& back = OpenLobby();
    EXPECT_FALSE(back.silverBtnShown);
    EXPECT_FALSE(back.diaBtnEnabled);
    EXPECT_EQ(back.diaTimerString, "10분 0초");
    EXPECT_EQ(SaveKeys::LoadLastSilverAds(), silverClaim) << "the claim ahead of the clock is kept";
    EXPECT_EQ(SaveKeys::LoadLastDiaAds(), diaClaim);
    SetLocal(kJune - 365 * Device::kTicksPerDay + 101 * kSecond);
    StepSeconds(1.0);
    EXPECT_TRUE(back.silverBtnShown) << "behind the claim the wait still runs, once";
    CloseLobby();

    SetLocal(kJune + 60 * kSecond);  // put right: a minute after the claims
    SilverBoxManager& right = OpenLobby();
    EXPECT_FALSE(right.silverBtnShown) << "the silver gift does not come early";
    EXPECT_EQ(right.chestTimerString, "0분 40초 후에 무료로 받기");
    EXPECT_FALSE(right.diaBtnEnabled);
    EXPECT_EQ(right.diaTimerString, "9분 0초");
    CloseLobby();
    SetLocal(kJune + 601 * kSecond);
    SilverBoxManager& later = OpenLobby();
    EXPECT_TRUE(later.silverBtnShown);
    EXPECT_TRUE(later.diaBtnEnabled);
}

// Claims were local clock ticks: west then east, every east start found the last (west) claim hours in
// the past and paid again. They are UTC instants now; a save from before holds local ticks, which still
// read as the local time they were written in.
TEST_F(SilverBoxTest, ZoneChangesPayNoGiftEarlyAndOldLocalClaimsStillRead) {
    const int64_t utcNow = Device::kUnixEpochTicks + 1717243200LL * kSecond;
    const auto atUtc = [&](int64_t utc) { Device::SetClockOverride(Device::LocalTicksFromUtc(utc)); };
    {
        ZoneScope zone("UTC");
        atUtc(utcNow);
        OpenLobby();
        SilverBoxManager::RewardDiaGift();
        CloseLobby();
    }
    int paid = 0;
    for (int i = 0; i < 6; ++i) {  // a minute of zone changes, west and east by turns, a start in each
        ZoneScope zone(i % 2 == 0 ? "America/New_York" : "Asia/Tokyo");
        atUtc(utcNow + (i + 1) * 10 * kSecond);
        SilverBoxManager& g = OpenLobby();
        if (g.diaBtnEnabled) {
            ++paid;
            SilverBoxManager::RewardDiaGift();
        } else {
            EXPECT_EQ(g.diaTimerString, TimerOf(600 - (i + 1) * 10)) << i;
        }
        CloseLobby();
    }
    EXPECT_EQ(paid, 0);

    // An old save: the claim as the plain local ticks of Tokyo (UTC+9), read in Tokyo 5 minutes later.
    ZoneScope zone("Asia/Tokyo");
    const int64_t claimUtc = utcNow + Device::kTicksPerDay;
    const uint64_t oldForm = static_cast<uint64_t>(Device::LocalTicksFromUtc(claimUtc));
    ASSERT_EQ(oldForm, static_cast<uint64_t>(claimUtc + 9 * 3600 * kSecond));
    EXPECT_EQ(SilverBoxManager::ClaimUtc(oldForm), claimUtc);
    SaveKeys::SaveLastDiaAds(oldForm);
    atUtc(claimUtc + 300 * kSecond);
    SilverBoxManager& old = OpenLobby();
    EXPECT_FALSE(old.diaBtnEnabled);
    EXPECT_EQ(old.diaTimerString, "5분 0초");
    // The new form marks itself in the top bits; an old value never has them.
    EXPECT_EQ(SilverBoxManager::ClaimForm(claimUtc) >> 62, 2u);
    EXPECT_EQ(oldForm >> 62, 0u);
    EXPECT_EQ(SilverBoxManager::ClaimUtc(SilverBoxManager::ClaimForm(claimUtc)), claimUtc);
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
    EXPECT_EQ(SilverBoxManager::ClaimUtc(SaveKeys::LoadLastDiaAds()), RealClock::UtcOfLocal(kJune));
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

// A gift saved its claim before it paid: killed in between, the wait restarted with nothing paid. Killed at
// every commit of either gift, the save holds the claim with its payment or neither.
TEST_F(SilverBoxTest, EachGiftIsClaimedAndPaidTogetherAtEveryKillPoint) {
    OpenLobby();
    const auto pieces = [] {
        return SaveLayout::LoadItemList("equipmentSlots", "Data/equipment_Inven.es3",
                                        SaveLayout::ListKind::EquipmentOnly)
            .size();
    };
    const KillDrillResult silver = RunKillDrill(saveFolder(), [] { SilverBoxManager::RewardGetGift(); }, [&](int n) {
        const bool claimed = SaveKeys::LoadLastSilverAds() != 0;
        const bool ok = claimed == (pieces() == 1) && pieces() <= 1;
        EXPECT_TRUE(ok) << "silver gift, kill point " << n << ": claimed " << claimed << ", " << pieces() << " pieces";
        return ok;
    });
    const KillDrillResult dia = RunKillDrill(saveFolder(), [] { SilverBoxManager::RewardDiaGift(); }, [](int n) {
        const bool claimed = SaveKeys::LoadLastDiaAds() != 0;
        const float diamonds = SaveLayout::LoadPlayerData().diamond;
        const bool ok = claimed ? diamonds == 20 : diamonds == 0;
        EXPECT_TRUE(ok) << "diamond gift, kill point " << n << ": claimed " << claimed << ", " << diamonds;
        return ok;
    });
    EXPECT_GE(silver.points, 2);
    EXPECT_GE(dia.points, 2);
    EXPECT_TRUE(silver.inconsistent.empty());
    std::cout << "kill drill, silver gift: " << silver.inconsistent.size() << " of " << silver.points
              << " kill points inconsistent\n";
    EXPECT_TRUE(dia.inconsistent.empty());
    std::cout << "kill drill, diamond gift: " << dia.inconsistent.size() << " of " << dia.points
              << " kill points inconsistent\n";
}
