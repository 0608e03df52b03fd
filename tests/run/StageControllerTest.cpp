// The run: clock and difficulty steps, the strength curve, the boss stage, the end of the run with its
// rewards, records and texts, and the item strip.

#include "equipment/SaveKeys.h"
#include "equipment/Material_Item.h"
#include "run/monsters/AroundSpawner.h"
#include "run/monsters/BasicMovement.h"
#include "platform/ui/Image.h"
#include "support/RunFixture.h"

#include <cmath>

namespace {
// The reward entries the run listed for the end panel (the default item-list hook records them).
std::vector<std::shared_ptr<Item>> Listed() { return RunSeams::Get().invenItems(); }

int ListedNum(int id) {
    int n = 0;
    for (const auto& item : Listed())
        if (item->id == id) n += item->num;
    return n;
}
bool IsListed(int id) {
    for (const auto& item : Listed())
        if (item->id == id) return true;
    return false;
}
}  // namespace

class StageControllerTest : public RunFixture {};

// [SECTION] Clock, difficulty, strength ---------------------------------------------------------------------

TEST_F(StageControllerTest, DifficultyStepsEverySixtySecondsAndStopsAtTen) {
    StageController* stage = MakeStage();
    int raised = 0;
    stage->onDifficultUp.Add([&] { ++raised; });
    Run(59.5);
    EXPECT_EQ(stage->difficulty, 1);
    Run(1.0);  // 60.5 s
    EXPECT_EQ(stage->difficulty, 2);
    Run(479.0);  // 539.5 s
    EXPECT_EQ(stage->difficulty, 9);
    Run(1.0);  // 540.5 s: the tenth step comes just after 540 s
    EXPECT_EQ(stage->difficulty, 10);
    Run(200.0);  // 740.5 s: steps go on (and are announced) but the figure stays at 10
    EXPECT_EQ(stage->difficulty, 10);
    EXPECT_EQ(raised, 12);
}

TEST_F(StageControllerTest, DungeonDpsRisesWithTheSquareOfTimeAndStopsAfter500Seconds) {
    StageController* stage = MakeStage();  // minScore 100, maxScore 1100
    Run(0.5);
    EXPECT_FLOAT_EQ(stage->dungeonDPS, 100.0f);
    Run(250.0);  // the last tick was at about 250 s: 100 + 0.25 x 1000
    EXPECT_NEAR(stage->dungeonDPS, 350.0f, 2.0f);
    Run(249.4);  // 499.9 s: the 499 s tick
    EXPECT_LT(stage->dungeonDPS, 1100.0f);
    Run(1.0);  // 500.9 s: the 500 s tick reaches maxScore and ends the growth
    EXPECT_NEAR(stage->dungeonDPS, 1100.0f, 0.5f);
    const float last = stage->dungeonDPS;
    Run(60.0);
    EXPECT_FLOAT_EQ(stage->dungeonDPS, last);
}

TEST_F(StageControllerTest, ClockTextShowsMinutesAndSecondsAndTimeScaleZeroFreezesTheRun) {
    StageController* stage = MakeStage();
    Run(75.5);
    EXPECT_EQ(stage->timerString, "01:15");
    stage->PauseGame();
    EXPECT_TRUE(stage->isPause);
    const float frozen = stage->timer;
    Run(30.0);
    EXPECT_FLOAT_EQ(stage->timer, frozen);
    stage->ResumeGame();
    EXPECT_FALSE(stage->isPause);
    Run(10.0);
    EXPECT_EQ(stage->timerString, "01:25");
}

// [SECTION] Boss stage -------------------------------------------------------------------------------------

TEST_F(StageControllerTest, BossStageAfter600SecondsStopsTheSpawnerKillsMonstersAndPlacesTheBoss) {
    Mapset map = TestMap();
    map.stageId = 1;
    StageController* stage = MakeStage(map);
    GameObject* spawnerObj = GameObject::Create("AroundSpawner");
    auto* spawner = spawnerObj->AddComponent<AroundSpawner>();
    stage->aroundSpawner = spawner;
    GameObject* warning = GameObject::Create("warning");
    warning->SetActive(false);
    stage->warningPanel = warning;
    PlayerController* player = MakePlayer({3, 4});
    player->superArmor = true;  // nothing in this test may end the run

    Monster* boss = nullptr;
    Vector2 bossAt;
    RunSeams::Get().spawnStageBoss = [&](Vector2 where) {
        bossAt = where;
        boss = MakeMonster(where);
        boss->isBoss = true;
        boss->SetMovement(std::make_shared<BasicMovement>());
        return boss;
    };

    Run(599.0);
    EXPECT_FALSE(stage->isBoss);
    EXPECT_TRUE(spawner->isSpawning);
    Monster* near = MakeMonster({10, 10});    // inside the 30 x 30 box around (3, 4)
    Monster* far = MakeMonster({3, 20});      // 16 above: outside
    Monster* otherBoss = MakeMonster({4, 4});  // bosses survive
    otherBoss->isBoss = true;
    bool nearDied = false, farDied = false, otherDied = false;
    near->MonsterDie.Add([&](GameObject&) { nearDied = true; });
    far->MonsterDie.Add([&](GameObject&) { farDied = true; });
    otherBoss->MonsterDie.Add([&](GameObject&) { otherDied = true; });

    Run(2.0);  // the clock update after 600 s
    EXPECT_TRUE(stage->isBoss);
    EXPECT_FALSE(spawner->isSpawning);
    EXPECT_EQ(stage->timerString, "");
    EXPECT_TRUE(warning->activeSelf());
    EXPECT_TRUE(nearDied);  // a normal death: it drops its stone and raises its events
    EXPECT_FALSE(farDied);
    EXPECT_FALSE(otherDied);

    Run(1.6);  // the warning stands 1.5 s, then the boss comes
    EXPECT_FALSE(warning->activeSelf());
    ASSERT_NE(boss, nullptr);
    EXPECT_EQ(bossAt, Vector2(3, 14));
    EXPECT_EQ(stage->bossMonster, boss);
    const float strength = 1100.0f * (100 + 40 * 1);
    EXPECT_GE(boss->maxHealth, static_cast<int>(strength));
    EXPECT_LE(boss->maxHealth, static_cast<int>(strength * 1.2f));
    EXPECT_EQ(boss->damage, 20);  // maxDam x 0.5
    EXPECT_FLOAT_EQ(boss->defence, 1100.0f / 200.0f);
    EXPECT_FLOAT_EQ(boss->movement->speed, 3.5f);
}

TEST_F(StageControllerTest, ElitesAddedTimeBringTheBossStageForward) {
    StageController* stage = MakeStage();
    Run(595.0);
    stage->AddTimer(10);
    EXPECT_FALSE(stage->isBoss);
    Run(1.0);  // the next clock update sees 605 s
    EXPECT_TRUE(stage->isBoss);
}

TEST_F(StageControllerTest, BossDeathClearsTheRunOnceWithRewardsAndInvulnerability) {
    StageController* stage = MakeStage();
    PlayerController* player = MakePlayer();
    Run(1.0);
    stage->timer = 640;
    stage->isBoss = true;
    const float goldBefore = DataManager::playerData.money;
    stage->onBossMonsterDie();
    EXPECT_TRUE(stage->outcome.ended);
    EXPECT_TRUE(stage->outcome.isWin);
    EXPECT_FALSE(stage->isBoss);
    EXPECT_TRUE(player->superArmor);
    EXPECT_FALSE(player->attacking);
    EXPECT_TRUE(stage->isPause);
    EXPECT_EQ(stage->timerString, "클리어");
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);  // a clear keeps the game running
    // Diamonds 15 to 18, gold half to all of maxMoney, one material of 3 to 4 pieces (dungeon 0).
    const int dia = ListedNum(Material_Item::Diamond);
    EXPECT_GE(dia, 15);
    EXPECT_LE(dia, 18);
    const int gold = ListedNum(Material_Item::Gold);
    EXPECT_GE(gold, 500);
    EXPECT_LE(gold, 1000);
    EXPECT_FLOAT_EQ(DataManager::playerData.money - goldBefore, static_cast<float>(gold));
    EXPECT_EQ(ListedNum(1) + ListedNum(2) + ListedNum(3), Listed().back()->num);
    EXPECT_GE(Listed().back()->num, 3);
    EXPECT_LE(Listed().back()->num, 4);
    EXPECT_EQ(SaveKeys::LoadDungeonRecord(0), 600);

    // A second boss death (or a late failure) pays nothing more.
    const size_t listed = Listed().size();
    stage->onBossMonsterDie();
    stage->FailStage();
    EXPECT_EQ(Listed().size(), listed);
    EXPECT_TRUE(stage->outcome.isWin);
}

// [SECTION] Failure, records, kills ------------------------------------------------------------------------

TEST_F(StageControllerTest, FailureAtDifficultyOnePaysNothing) {
    StageController* stage = MakeStage();
    PlayerController* player = MakePlayer();
    Run(1.0);
    stage->timer = 300;
    stage->FailStage();
    EXPECT_FALSE(IsListed(Material_Item::Gold));
    EXPECT_EQ(stage->outcome.goldPaid, 0);
    EXPECT_EQ(stage->timerString, "5분 0초");
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.0f);
    EXPECT_FALSE(player->gameObject()->activeSelf());
    EXPECT_TRUE(stage->outcome.ended);
    EXPECT_FALSE(stage->outcome.isWin);
}

TEST_F(StageControllerTest, FailureGoldIsDifficultyStepsTimesATenthOfTheRoll) {
    for (int trial = 0; trial < 20; ++trial) {
        Engine::Shutdown();
        RunSeams::Reset();
        StageController* stage = MakeStage();
        Run(kRunFrame);
        stage->difficulty = 5;
        stage->timer = 250.5f;
        stage->FailStage();
        const int gold = stage->outcome.goldPaid;
        // 4 x (a div 10) with a the rounded roll in [500, 1000].
        EXPECT_EQ(gold % 4, 0);
        EXPECT_GE(gold, 4 * 50);
        EXPECT_LE(gold, 4 * 100);
        EXPECT_EQ(ListedNum(Material_Item::Gold), gold);
        EXPECT_EQ(stage->timerString, "4분 10초");
        Time::SetTimeScale(1.0f);
    }
}

TEST_F(StageControllerTest, FailureDuringTheBossStageReadsBossFailed) {
    StageController* stage = MakeStage();
    Run(1.0);
    stage->timer = 612;
    stage->FailStage();
    EXPECT_EQ(stage->timerString, "보스 퇴치 실패");
    EXPECT_EQ(SaveKeys::LoadDungeonRecord(0), 599);
}

TEST_F(StageControllerTest, TheStoredRecordNeverGoesDown) {
    struct Case {
        float timer;
        bool clear;
        int stored;
        int expected;
    };
    const Case cases[] = {
        {640, true, 599, 600},   // a clear after the boss records 600
        {640, false, 600, 600},  // a failure in the boss stage never lowers a cleared dungeon
        {640, false, 0, 599},    // ... and records 599 otherwise
        {300.7f, false, 0, 300},
        {200, false, 300, 300},
        {300, false, 300, 300},
    };
    StageController* stage = MakeStage();
    Run(kRunFrame);
    for (const Case& c : cases) {
        SaveKeys::SaveDungeonRecord(0, c.stored);
        stage->timer = c.timer;
        stage->SaveRecord(c.clear);
        EXPECT_EQ(SaveKeys::LoadDungeonRecord(0), c.expected) << c.timer << (c.clear ? " clear" : " fail");
    }
}

TEST_F(StageControllerTest, KillTextsAndTheSavedKillTotal) {
    StageController* stage = MakeStage();
    auto* spawner = GameObject::Create("AroundSpawner")->AddComponent<AroundSpawner>();
    stage->aroundSpawner = spawner;
    Run(kRunFrame);
    SaveKeys::SaveMonsterKillCount(10);

    spawner->killCount = 5;
    stage->SaveKillCount();
    EXPECT_EQ(stage->killString, "처치 : 5");
    EXPECT_EQ(SaveKeys::LoadMonsterKillCount(), 15);

    spawner->killCount = 0;
    stage->SaveKillCount();
    EXPECT_EQ(stage->killString, "<color=white>불살</color>");
    EXPECT_EQ(SaveKeys::LoadMonsterKillCount(), 15);
}

TEST_F(StageControllerTest, ClearOfATooLowDungeonHalvesDiamondsAndKeepsNoKillRecord) {
    Mapset map = TestMap();
    map.isRightDPS = false;
    StageController* stage = MakeStage(map);
    auto* spawner = GameObject::Create("AroundSpawner")->AddComponent<AroundSpawner>();
    stage->aroundSpawner = spawner;
    MakePlayer();
    Run(1.0);
    spawner->killCount = 3;
    stage->timer = 650;
    stage->CheckEndBoss();
    const int dia = ListedNum(Material_Item::Diamond);
    EXPECT_GE(dia, 7);
    EXPECT_LE(dia, 9);
    EXPECT_EQ(stage->diaAlertString,
              "너무 낮은 던전을 도전해 다이아 획득량이 감소합니다\n"
              "너무 낮은 던전을 도전해 킬 기록이 되지않습니다\n");
    EXPECT_EQ(stage->killString, "학살 : 3");
    EXPECT_EQ(spawner->killCount, 0);
    EXPECT_EQ(SaveKeys::LoadMonsterKillCount(), 0);
}

// [SECTION] Gold, extra diamonds -----------------------------------------------------------------------------

TEST_F(StageControllerTest, GoldPayoutAddsTheStackRoundedToEvenAndZeroPaysNothing) {
    StageController* stage = MakeStage();
    Run(kRunFrame);
    stage->AddMoneyStack(2.5f);
    stage->GetGold(0);
    EXPECT_FALSE(IsListed(Material_Item::Gold));
    EXPECT_FLOAT_EQ(DataManager::playerData.money, 0.0f);
    stage->GetGold(7);  // 9.5 goes to the even 10
    EXPECT_EQ(ListedNum(Material_Item::Gold), 10);
    EXPECT_FLOAT_EQ(DataManager::playerData.money, 10.0f);
}

// The end of a run used to be saved as several commits: with a full disk (or a kill) between them the gold
// was kept while the record and the kill count were lost. It is one commit now, all or nothing, and what
// could not be saved is saved once saving works again.
TEST_F(StageControllerTest, TheEndOfARunIsSavedAsOneChange) {
    for (const bool win : {true, false}) {
        SCOPED_TRACE(win ? "clear" : "failure");
        Engine::Shutdown();
        RunSeams::Reset();
        SaveStore::Get().Close();
        ASSERT_TRUE(SaveStore::Get().Open(saveFolder()));
        SaveStore::Get().DeleteFile("Data/playerData.es3");
        SaveStore::Get().DeleteKey("DungeonRecord0");
        DataManager::playerData.money = 0;
        DataManager::playerData.diamond = 0;
        StageController* stage = MakeStage();
        MakePlayer();
        Run(kRunFrame);
        stage->timer = 300;
        stage->difficulty = 5;
        SaveStore::Get().SimulateFullDiskAfter(1);  // room for one more commit
        if (win)
            stage->CompleteStage();
        else
            stage->FailStage();
        ASSERT_GT(stage->outcome.goldPaid, 0);
        // The next start: the drill ended with the process, whatever was not committed is gone.
        SaveStore::Get().Close();
        ASSERT_TRUE(SaveStore::Get().Open(saveFolder()));
        const auto player = SaveStore::Get().LoadJson("playerData", "Data/playerData.es3");
        const bool goldSaved = player && (*player)["money"].get<double>() > 0;
        const bool recordSaved = SaveKeys::LoadDungeonRecord(0) > 0;
        EXPECT_EQ(goldSaved, recordSaved) << "the gold and the record belong together";
        EXPECT_TRUE(goldSaved && recordSaved) << "one commit was enough for the whole end of the run";
        Time::SetTimeScale(1.0f);
    }

    // With no room at all the end of the run waits in memory and is saved when there is room again.
    Engine::Shutdown();
    RunSeams::Reset();
    SaveStore::Get().DeleteKey("DungeonRecord0");
    StageController* stage = MakeStage();
    MakePlayer();
    Run(kRunFrame);
    stage->timer = 300;
    stage->difficulty = 5;
    SaveStore::Get().SimulateFullDiskAfter(0);
    stage->FailStage();
    EXPECT_TRUE(SaveStore::Get().HasUnsaved());
    EXPECT_EQ(SaveKeys::LoadDungeonRecord(0), 300) << "the game reads what it could not save yet";
    SaveStore::Get().SimulateFullDiskAfter(-1);
    EXPECT_TRUE(SaveStore::Get().Retry());
    SaveStore::Get().Close();
    ASSERT_TRUE(SaveStore::Get().Open(saveFolder()));
    EXPECT_EQ(SaveKeys::LoadDungeonRecord(0), 300);
    Time::SetTimeScale(1.0f);
}

// A gold scale beyond the 32-bit range used to pay negative gold into the save (a float past the int range
// converted to int). Amounts saturate instead, and the save never holds negative gold.
TEST_F(StageControllerTest, AGoldScaleBeyondTheIntegerRangePaysTheMostItCanNeverANegativeAmount) {
    for (const bool win : {true, false}) {
        SCOPED_TRACE(win ? "clear" : "failure");
        Engine::Shutdown();
        RunSeams::Reset();
        DataManager::playerData.money = 0;
        StageController* stage = MakeStage();
        Run(kRunFrame);
        stage->Map().maxMoney = 5e12f;
        stage->difficulty = 10;
        if (win)
            stage->CompleteStage();
        else
            stage->FailStage();
        EXPECT_GT(stage->outcome.goldPaid, 0);
        EXPECT_EQ(ListedNum(Material_Item::Gold), stage->outcome.goldPaid);
        EXPECT_GT(DataManager::playerData.money, 0.0f);
        const auto saved = SaveStore::Get().LoadJson("playerData", "Data/playerData.es3");
        ASSERT_TRUE(saved);
        EXPECT_GT((*saved)["money"].get<double>(), 0.0);
        Time::SetTimeScale(1.0f);
    }
    // A bonus stack beyond the range saturates too.
    Engine::Shutdown();
    RunSeams::Reset();
    StageController* stage = MakeStage();
    Run(kRunFrame);
    stage->AddMoneyStack(3e9f);
    stage->GetGold(2000000000);
    EXPECT_EQ(stage->outcome.goldPaid, INT_MAX);
    // Paying a negative amount never leaves the save below zero.
    DataManager::playerData.money = 10;
    GameController::instance->GetMoney(-1e9f);
    const auto saved = SaveStore::Get().LoadJson("playerData", "Data/playerData.es3");
    EXPECT_EQ((*saved)["money"].get<double>(), 0.0);
}

TEST_F(StageControllerTest, ExtraDiamondsForTheAdArePaidOnceAndHideTheButton) {
    StageController* stage = MakeStage();
    GameObject* button = GameObject::Create("plusDia");
    stage->plusDiaBtn = button;
    Run(kRunFrame);
    stage->GetDiaReward();
    EXPECT_FLOAT_EQ(DataManager::playerData.diamond, 15.0f);
    EXPECT_FALSE(button->activeSelf());
}

// [SECTION] Item strip and the slide option -------------------------------------------------------------------

TEST_F(StageControllerTest, StripRisesOnlyFromTheSecondRowAndFallsBackAfterTwoSeconds) {
    EXPECT_EQ(StageController::StripRows(0), 0);
    EXPECT_EQ(StageController::StripRows(13), 0);
    EXPECT_EQ(StageController::StripRows(14), 1);
    EXPECT_EQ(StageController::StripRows(27), 2);

    StageController* stage = MakeStage();
    GameObject* strip = GameObject::Create("itemListPanel");
    strip->transform().SetPosition({0, -48});
    stage->itemListPanel = strip;
    int icons = 13;
    RunSeams::Get().itemStripCount = [&] { return icons; };
    Run(kRunFrame);

    stage->ShowLittleItemPanel();
    Run(0.6);
    EXPECT_FLOAT_EQ(strip->transform().position().y, -48.0f);

    icons = 14;
    stage->ShowLittleItemPanel();
    Run(0.6);
    EXPECT_NEAR(strip->transform().position().y, 12.0f, 1e-3);
    Run(2.0);
    EXPECT_NEAR(strip->transform().position().y, -48.0f, 1e-3);
}

TEST_F(StageControllerTest, BattleSlideOptionIsSavedAndShown) {
    StageController* stage = MakeStage();
    Run(kRunFrame);
    EXPECT_TRUE(stage->isBattleSlide);
    EXPECT_EQ(stage->slideString, "Slide ON");
    stage->ChangeBattleSlide();
    EXPECT_EQ(stage->slideString, "Slide OFF");
    EXPECT_FALSE(SaveKeys::LoadIsBattleSlide());

    Engine::Shutdown();
    StageController* next = MakeStage();
    Run(kRunFrame);
    EXPECT_FALSE(next->isBattleSlide);
    EXPECT_EQ(next->slideString, "Slide OFF");
}

TEST_F(StageControllerTest, LeavingAfterAFailureRestoresGameTime) {
    StageController* stage = MakeStage();
    Run(kRunFrame);
    std::vector<int> loads;
    RunSeams::Get().loadScreen = [&](int screen) { loads.push_back(screen); };
    stage->FailStage();
    ASSERT_FLOAT_EQ(Time::timeScale(), 0.0f);
    stage->RestartGame();
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
    EXPECT_EQ(loads, std::vector<int>{3});
}

// [SECTION] Boss bar and the end list ------------------------------------------------------------------------

TEST_F(StageControllerTest, EveryBossHitShowsThePanelAndMovesBothBars) {
    StageController* stage = MakeStage();
    GameObject* panel = GameObject::Create("bossPanel");
    panel->SetActive(false);
    stage->bossPanel = panel;
    auto* fast = GameObject::Create("fast")->AddComponent<Image>();
    auto* slow = GameObject::Create("slow")->AddComponent<Image>();
    stage->bossFastHealthbar = fast;
    stage->bossSlowHealthbar = slow;
    MakePlayer()->attacking = false;
    Run(kRunFrame);
    Monster* boss = MakeMonster({0, 5}, 1000);
    boss->isBoss = true;
    boss->GetDamage(251, false);  // defence 0: all 251 come off
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_NEAR(fast->fillAmount, 0.749f, 1e-3);
    EXPECT_GT(slow->fillAmount, 0.9f);  // the slow layer follows over 0.5 s
    Run(0.55);
    EXPECT_NEAR(slow->fillAmount, 0.749f, 1e-3);

    stage->SetBossPanel(false);  // the boss walked out of view
    EXPECT_FALSE(panel->activeSelf());
    boss->GetDamage(10, false);
    EXPECT_TRUE(panel->activeSelf());
    GameObject::Destroy(panel);
    Step();
    stage->SetBossPanel(true);  // a panel already gone is no error
}

TEST_F(StageControllerTest, AZoneEliteNeitherRaisesNorHidesTheBossBar) {
    StageController* stage = MakeStage();
    GameObject* panel = GameObject::Create("bossPanel");
    panel->SetActive(false);
    stage->bossPanel = panel;
    MakePlayer()->attacking = false;
    Run(kRunFrame);
    // An elite: a map monster its camp made a boss of (isBoss, owned by a spawner).
    Monster* elite = MakeMonster({0, 5}, 1000);
    elite->isBoss = true;
    elite->mySpawner = GameObject::Create("camp")->AddComponent<Component>();
    elite->GetDamage(100, false);
    EXPECT_FALSE(panel->activeSelf());
    Monster* boss = MakeMonster({0, 7}, 1000);
    boss->isBoss = true;
    boss->displayName = "가시숲 악마";
    boss->GetDamage(100, false);
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_EQ(stage->bossBarName, "가시숲 악마");
    elite->OnBecameInvisible();  // the elite walking out of view leaves the boss's bar up
    EXPECT_TRUE(panel->activeSelf());
    boss->OnBecameInvisible();
    EXPECT_FALSE(panel->activeSelf());
}

TEST_F(StageControllerTest, TheEndListRevealsOneEntryAtATimeInRealTimeAfterAFailure) {
    StageController* stage = MakeStage();
    int filled = 0, refreshed = 0;
    RunSeams::Get().fillItemSlot = [&](GameObject&, const std::shared_ptr<Item>&) { ++filled; };
    RunSeams::Get().refreshItemSlot = [&](GameObject&) { ++refreshed; };
    stage->dropItemPanel = Prefab{"slot", [](GameObject&) {}};
    Run(kRunFrame);
    for (int id : {1, 2, 3}) RunSeams::Get().addInvenItem(RunSeams::Get().makeMaterial(id, 1));
    stage->difficulty = 1;  // no failure gold: exactly the three entries
    stage->FailStage();
    ASSERT_FLOAT_EQ(Time::timeScale(), 0.0f);
    ASSERT_EQ(stage->itemInfoPanels.size(), 3u);
    EXPECT_EQ(filled, 3);
    EXPECT_EQ(refreshed, 1);  // the first is shown at once, the others wait hidden
    EXPECT_TRUE(stage->itemInfoPanels[0]->activeSelf());
    EXPECT_FALSE(stage->itemInfoPanels[1]->activeSelf());
    EXPECT_FALSE(stage->itemInfoPanels[2]->activeSelf());
    Run(0.25);  // 0.2 s of real time an entry (waits end on the first frame after them)
    EXPECT_EQ(refreshed, 2);
    Run(0.25);
    EXPECT_EQ(refreshed, 3);
    for (const auto& slot : stage->itemInfoPanels) EXPECT_TRUE(slot->activeSelf());
}
