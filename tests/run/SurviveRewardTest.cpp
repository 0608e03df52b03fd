// Survival milestones: claiming minute by minute up to the record, the button's texts, the hidden button
// after the last claim, and what each milestone pays.

#include "run/DungeonList.h"
#include "shell/EconomySeams.h"
#include "equipment/SaveKeys.h"
#include "equipment/Material_Item.h"
#include "equipment/MaterialInventory.h"
#include "platform/core/Assets.h"
#include "run/SurviveRewardController.h"
#include "support/RunFixture.h"

#include <map>

namespace {

// Drives a SurviveRewardController through saved numbers: the record in seconds and the next
// milestone to pay, also in seconds, which starts at 60 and moves on by 60 a claim. The tests
// write these keys for a dungeon, claim, then read back the keys, the diamonds, the material stock
// and the state of the button. The chosen dungeon in `game_->mapset` decides whose keys count, so
// SetUp sets it before it makes the controller.
class SurviveRewardTest : public RunFixture {
protected:
    void SetUp() override {
        RunFixture::SetUp();
        Assets::SetRoot(ARROWSTORM_SOURCE_DATA_DIR);
        // A fatal failure here ends SetUp, and GoogleTest then skips the test body, so no test
        // runs with `rewards` still null.
        ASSERT_TRUE(DataManager::Initialize());
        EconomySeams::Reset();
        materials.Start();
        game_->mapset = DungeonList::Dungeon(0);
        rewards = GameObject::Create("SurviveReward")->AddComponent<SurviveRewardController>();
        rewards->rewardObject = GameObject::Create("RewardButton");
    }
    void TearDown() override {
        EconomySeams::Reset();
        RunFixture::TearDown();
        DataManager::Clear();
    }
    int Stock(int id) const {
        // Empty slots are skipped, and an id that is not in stock counts as 0.
        for (const auto& item : materials.items)
            if (item && item->id == id) return item->num;
        return 0;
    }
    // The amounts in a reward list by id.
    static std::map<int, int> Amounts(const std::vector<std::shared_ptr<Item>>& list) {
        std::map<int, int> out;
        // Adds up entries that share an id, so the comparison with a plain map does not depend on
        // the order of the list.
        for (const auto& item : list) out[item->id] += item->num;
        return out;
    }

    MaterialInventory materials;
    SurviveRewardController* rewards = nullptr;
};

}  // namespace

TEST_F(SurviveRewardTest, ARecordOf185SecondsClaimsThreeMilestonesAndThenWaitsForTheFourth) {
    // 185 seconds cover the milestones at 60, 120 and 180, but not the one at 240.
    SaveKeys::SaveDungeonRecord(0, 185);
    StepSeconds(0.6);  // the button is refreshed half a second after the lobby starts
    EXPECT_EQ(rewards->rewardString, "보상 받기");
    const float before = DataManager::playerData.diamond;
    for (int claim = 0; claim < 3; ++claim) {
        ASSERT_TRUE(rewards->CheckCanGetReward()) << "claim " << claim;
        rewards->GetReward();
    }
    EXPECT_EQ(SaveKeys::LoadDungeonRecordReward(0), 240);
    // Minutes 1 to 3 pay 15 diamonds each: 3 x 15 = 45.
    EXPECT_FLOAT_EQ(DataManager::playerData.diamond, before + 45);
    // The text now names the waiting milestone: 240 / 60 = 4, "survive 4 minutes".
    EXPECT_EQ(rewards->rewardString, "4분 생존");
    EXPECT_TRUE(rewards->rewardShown);
    EXPECT_FALSE(rewards->CheckCanGetReward());
    rewards->GetReward();  // before its time: nothing
    EXPECT_EQ(SaveKeys::LoadDungeonRecordReward(0), 240);
    EXPECT_FLOAT_EQ(DataManager::playerData.diamond, before + 45);
}

TEST_F(SurviveRewardTest, AfterAllTenClaimsTheButtonIsHidden) {
    SaveKeys::SaveDungeonRecord(0, 600);
    for (int claim = 0; claim < 10; ++claim) rewards->GetReward();
    // Ten claims from 60 on leave 60 + 10 x 60 = 660, one step past the last milestone.
    EXPECT_EQ(SaveKeys::LoadDungeonRecordReward(0), 660);
    EXPECT_FALSE(rewards->CheckCanGetReward());
    EXPECT_FALSE(rewards->rewardShown);
    EXPECT_FALSE(rewards->rewardObject->activeSelf());
}

TEST_F(SurviveRewardTest, MilestonesPayTheirTierInTheChosenDungeon) {
    SaveKeys::SaveDungeonRecord(2, 600);
    game_->mapset = DungeonList::Dungeon(2);
    // Puts the claim key straight on the wanted minute, so a tier can be paid without claiming
    // those before it. GetItem both returns the list and credits it, which is why the stock and
    // key checks follow each call.
    const auto pay = [&](int minute) {
        SaveKeys::SaveDungeonRecordReward(2, minute * 60);
        return Amounts(rewards->GetItem());
    };
    // Dungeon 2: scrolls come as 15 x 2 + 15 = 45.
    EXPECT_EQ(pay(3), (std::map<int, int>{{1, 45}, {Material_Item::Diamond, 15}}));
    EXPECT_EQ(Stock(1), 45);
    EXPECT_EQ(pay(4), (std::map<int, int>{{3, 45}, {Material_Item::SilverKey, 1}, {Material_Item::Diamond, 15}}));
    // Checked before minute 5 is paid, because that tier brings a silver key too.
    EXPECT_EQ(SaveKeys::LoadSilverKey(), 1);
    EXPECT_EQ(pay(5), (std::map<int, int>{{Material_Item::Ticket, 10}, {Material_Item::SilverKey, 1},
                                          {Material_Item::Diamond, 20}}));
    EXPECT_EQ(pay(10), (std::map<int, int>{{200, 50}, {Material_Item::GoldKey, 1}, {Material_Item::Diamond, 60}}));
    EXPECT_EQ(Stock(200), 50);
    EXPECT_EQ(SaveKeys::LoadGoldKey(), 1);

    const int diamonds[] = {15, 15, 15, 15, 20, 25, 30, 35, 40, 60};
    for (int m = 1; m <= 10; ++m) EXPECT_EQ(SurviveRewardController::DiamondsFor(m), diamonds[m - 1]) << m;
    // Beyond the ten tiers the amount falls back to 15.
    EXPECT_EQ(SurviveRewardController::DiamondsFor(11), 15);

    // The diamonds come last in the list.
    SaveKeys::SaveDungeonRecordReward(2, 120);
    const auto list = rewards->GetItem();
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list.back()->id, Material_Item::Diamond);
}

TEST_F(SurviveRewardTest, AClaimedTierIsPaidOnceAlsoAfterTheLobbyOpensAgain) {
    SaveKeys::SaveDungeonRecord(0, 60);
    rewards->GetReward();
    const float paid = DataManager::playerData.diamond;
    EXPECT_FLOAT_EQ(paid, 15);
    // The claim was saved before the payout: a new lobby finds the next tier waiting.
    GameObject::Destroy(rewards->gameObject());
    Step();
    auto* again = GameObject::Create("SurviveReward")->AddComponent<SurviveRewardController>();
    // The record is still 60 and the next milestone is 120, so neither call may pay.
    again->GetReward();
    again->GetReward();
    EXPECT_FLOAT_EQ(DataManager::playerData.diamond, paid);
    EXPECT_EQ(again->rewardString, "2분 생존");
}
