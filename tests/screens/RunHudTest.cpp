// The run screen's HUD and panels, driven through their buttons: the clock, pause and resume, the back key
// (pause, the pause panel, the question, the end panel), the battle slide option, the end panel's variants with their
// buttons, the reward list, and the character's health number.

#include "equipment/SaveKeys.h"
#include "inventory/DefaultSlot.h"
#include "equipment/Material_Item.h"
#include "run/DungeonList.h"
#include "run/monsters/AroundSpawner.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/store/SaveStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "screens/AlertDialog.h"
#include "screens/RunHud.h"
#include "screens/UIPanelView.h"
#include "shell/AlertManager.h"
#include "lobby/LoadingSceneManager.h"
#include "support/RunFixture.h"

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

class RunHudTest : public RunFixture {
protected:
    void SetUp() override {
        RunFixture::SetUp();
        auto& seams = RunSeams::Get();
        seams.moveScene = [this](int screen) {
            Time::SetTimeScale(1.0f);
            calls.push_back("move " + std::to_string(screen));
        };
        seams.loadScreen = [this](int screen) { calls.push_back("load " + std::to_string(screen)); };
        seams.showInterstitial = [this] { calls.push_back("ad"); };
        seams.showDiamondAd = [this] { calls.push_back("dia ad"); };
    }

    // The run as the run screen builds it, with the HUD, the dialog and a spawner that counts but spawns
    // nothing. The run starts on the next frame.
    void Build(const Mapset& map = TestMap()) {
        player = MakePlayer();
        stage = MakeStage(map);
        GameObject* spawnerObj = GameObject::Create("Spawner");
        spawner = spawnerObj->AddComponent<AroundSpawner>();
        spawner->SetEnabled(false);
        stage->aroundSpawner = spawner;
        GameObject* canvas = GameObject::Create("Canvas2");
        canvas->AddComponent<Canvas>();
        hud = BuildRunHud(&canvas->transform(), *stage, player);
        dialog = BuildAlertDialog(&canvas->transform());
    }

    static bool Shown(const Ref<GameObject>& obj) { return obj && obj->activeInHierarchy(); }
    static std::string TextOf(const Ref<Text>& t) { return t ? t->text : "<none>"; }
    std::vector<GameObject*> Entries() const {
        std::vector<GameObject*> out;
        for (Transform* t : stage->itemListParent->transform().children()) out.push_back(t->gameObject());
        return out;
    }

    PlayerController* player = nullptr;
    StageController* stage = nullptr;
    AroundSpawner* spawner = nullptr;
    RunHud* hud = nullptr;
    AlertDialog* dialog = nullptr;
    std::vector<std::string> calls;
};

TEST_F(RunHudTest, TheHudFillsTheRunsFieldsAndTheClockReadsMinutesAndSeconds) {
    Build();
    ASSERT_TRUE(stage->timerText && stage->killText && stage->diaAlertText && stage->slideText);
    ASSERT_TRUE(stage->bossPanel && stage->warningPanel && stage->bossSlowHealthbar && stage->bossFastHealthbar);
    ASSERT_TRUE(stage->endPanel && stage->completePanel && stage->failPanel && stage->plusDiaBtn);
    ASSERT_TRUE(stage->dropItemPanel && stage->itemListParent && stage->itemResultLayout);
    ASSERT_TRUE(player->variableJoystick && player->expBar && player->playerHealth);
    for (const Ref<GameObject>* hidden :
         {&stage->bossPanel, &stage->warningPanel, &stage->endPanel, &stage->plusDiaBtn})
        EXPECT_FALSE(Shown(*hidden));

    Run(65.4);
    EXPECT_EQ(TextOf(stage->timerText), "01:05");
}

TEST_F(RunHudTest, PauseFreezesTheRunAndResumeRestoresIt) {
    Build();
    Run(1.0);
    hud->pauseButton->Click();
    EXPECT_TRUE(stage->isPause);
    EXPECT_EQ(Time::timeScale(), 0.0f);
    EXPECT_TRUE(Shown(hud->pausePanel->panel));
    ASSERT_EQ(game_->panels.size(), 1u);
    Transform& card = hud->pausePanel->scaled->transform();
    EXPECT_LT(card.localScale().x, 1.0f);  // it grows in, in real time, while the game stands still
    const float frozen = stage->timer;
    Run(5.0);
    EXPECT_FLOAT_EQ(stage->timer, frozen);
    EXPECT_FLOAT_EQ(card.localScale().x, 1.0f);

    hud->resumeButton->Click();
    EXPECT_FALSE(stage->isPause);
    EXPECT_EQ(Time::timeScale(), 1.0f);
    EXPECT_FALSE(Shown(hud->pausePanel->panel));
    EXPECT_TRUE(game_->panels.empty());
    Run(1.0);
    EXPECT_GT(stage->timer, frozen);
}

TEST_F(RunHudTest, TheBossWarningStepsAsideWhileTheGameIsStopped) {
    Build();
    Run(0.5);
    stage->warningPanel->SetActive(true);
    auto* group = stage->warningPanel->GetComponent<CanvasGroup>();
    ASSERT_TRUE(group);
    Run(0.1);
    EXPECT_FLOAT_EQ(group->alpha, 1.0f);
    hud->pauseButton->Click();  // as a level-up choice or the revive offer, it stops the game
    Run(0.1);
    EXPECT_FLOAT_EQ(group->alpha, 0.0f) << "it would show through the panel's title";
    hud->resumeButton->Click();
    Run(0.1);
    EXPECT_FLOAT_EQ(group->alpha, 1.0f);
}

TEST_F(RunHudTest, PauseDoesNothingWhileSomethingElseHoldsTheGameFrozen) {
    Build();
    Run(1.0);
    // The level-up choice: resuming from the pause panel would start the run under the cards.
    stage->isPause = true;
    Time::SetTimeScale(0.0f);
    hud->pauseButton->Click();
    EXPECT_FALSE(Shown(hud->pausePanel->panel));
    EXPECT_TRUE(game_->panels.empty());
    // The revive offer freezes time without isPause.
    stage->isPause = false;
    hud->pauseButton->Click();
    EXPECT_FALSE(Shown(hud->pausePanel->panel));
    EXPECT_FALSE(stage->isPause);
}

TEST_F(RunHudTest, BackClosesTheQuestionThenThePausePanelThenAsksToQuit) {
    Build();
    Run(1.0);
    hud->pauseButton->Click();
    hud->exitButton->Click();
    Step();
    ASSERT_TRUE(dialog->IsOpen());
    EXPECT_EQ(TextOf(dialog->message), "Wanna Quit?");
    EXPECT_TRUE(Shown(dialog->noButton->gameObject()));

    game_->ABBPanel();  // the question goes, the run stays paused
    EXPECT_FALSE(dialog->IsOpen());
    EXPECT_FALSE(Shown(dialog->panel));
    EXPECT_TRUE(Shown(hud->pausePanel->panel));
    EXPECT_TRUE(stage->isPause);

    game_->ABBPanel();  // the pause panel goes and the run goes on
    EXPECT_FALSE(Shown(hud->pausePanel->panel));
    EXPECT_FALSE(stage->isPause);
    EXPECT_EQ(Time::timeScale(), 1.0f);

    game_->ABBPanel();  // nothing open: the run pauses, it never asks to quit the game
    Step();
    EXPECT_FALSE(dialog->IsOpen());
    EXPECT_TRUE(Shown(hud->pausePanel->panel));
    EXPECT_TRUE(stage->isPause);
    EXPECT_TRUE(calls.empty());
}

// Players press back to pause: on a running run it opens the pause panel, which holds the run; back again
// closes it and the run goes on.
TEST_F(RunHudTest, BackOnARunningRunPausesItAndBackAgainResumes) {
    Build();
    Run(1.0);
    game_->ABBPanel();
    Step();
    EXPECT_FALSE(dialog->IsOpen());
    ASSERT_TRUE(Shown(hud->pausePanel->panel));
    const float timer = stage->timer;
    Run(2.0);
    EXPECT_EQ(stage->timer, timer) << "the run must not go on behind the pause panel";
    EXPECT_EQ(Time::timeScale(), 0.0f);

    game_->ABBPanel();
    EXPECT_FALSE(Shown(hud->pausePanel->panel));
    Run(1.0);
    EXPECT_GT(stage->timer, timer + 0.5f);
    EXPECT_EQ(Time::timeScale(), 1.0f);
    EXPECT_FALSE(stage->isPause);

    // The pause panel holds the run on its own; a question over it changes nothing when it closes.
    hud->pauseButton->Click();
    hud->exitButton->Click();
    Step();
    dialog->noButton->Click();
    Run(1.0);
    EXPECT_EQ(Time::timeScale(), 0.0f);
    EXPECT_TRUE(stage->isPause);
    hud->resumeButton->Click();
    Step();
    EXPECT_EQ(Time::timeScale(), 1.0f);
}

TEST_F(RunHudTest, BackUnderTheLevelUpChoiceDoesNothingAndOnTheEndPanelGoesToTheLobby) {
    Build();
    Run(1.0);
    // The level-up choice (or the revive offer) holds the game: it has no button that closes it.
    stage->isPause = true;
    Time::SetTimeScale(0.0f);
    game_->ABBPanel();
    Step();
    EXPECT_FALSE(dialog->IsOpen());
    EXPECT_FALSE(Shown(hud->pausePanel->panel));
    stage->isPause = false;
    Time::SetTimeScale(1.0f);

    stage->FailStage();
    Step();
    ASSERT_TRUE(Shown(stage->endPanel));
    // The first death: the lobby's hint comes next.
    EXPECT_TRUE(SaveStore::Get().KeyExists(SaveKeys::HintAfterDeath));
    EXPECT_FALSE(SaveStore::Get().LoadBool(SaveKeys::HintAfterDeath, true));
    // While restart loads the run again the key waits.
    auto* loading = GameObject::Create("Loading")->AddComponent<LoadingSceneManager>();
    Step();
    loading->LoadScene(3);
    ASSERT_TRUE(loading->IsLoading());
    game_->ABBPanel();
    EXPECT_TRUE(calls.empty());
    GameObject::Destroy(loading->gameObject());
    Step();
    game_->ABBPanel();  // what the end panel's lobby button does
    EXPECT_FALSE(dialog->IsOpen());
    EXPECT_EQ(calls, (std::vector<std::string>{"ad", "move 0"}));
}

TEST_F(RunHudTest, ConfirmingWannaQuitGoesBackToTheLobbyAndCancelStays) {
    Build();
    Run(1.0);
    hud->pauseButton->Click();
    hud->exitButton->Click();
    Step();
    dialog->noButton->Click();
    EXPECT_FALSE(dialog->IsOpen());
    EXPECT_TRUE(calls.empty());
    EXPECT_TRUE(Shown(hud->pausePanel->panel));

    hud->exitButton->Click();
    Step();
    dialog->yesButton->Click();
    EXPECT_FALSE(dialog->IsOpen());
    EXPECT_EQ(calls, (std::vector<std::string>{"ad", "move 0"}));
    EXPECT_EQ(Time::timeScale(), 1.0f);
}

TEST_F(RunHudTest, TheSlideButtonFlipsTheOptionItsTextAndTheSave) {
    SaveKeys::SaveIsBattleSlide(true);
    Build();
    Step();
    EXPECT_EQ(TextOf(stage->slideText), "Slide ON");
    hud->slideButton->Click();
    EXPECT_EQ(TextOf(stage->slideText), "Slide OFF");
    EXPECT_FALSE(SaveKeys::LoadIsBattleSlide());
    hud->slideButton->Click();
    EXPECT_EQ(TextOf(stage->slideText), "Slide ON");
    EXPECT_TRUE(SaveKeys::LoadIsBattleSlide());
}

TEST_F(RunHudTest, TheHudShowsTheLevelTheKillsAndTheExperience) {
    Build();
    Step();
    EXPECT_EQ(TextOf(hud->levelText), "Lv.1");
    EXPECT_EQ(TextOf(hud->liveKillText), "0");
    spawner->killCount = 7;
    player->GetExp(40.0f);  // half of the first 80
    Step();
    EXPECT_EQ(TextOf(hud->liveKillText), "7");
    EXPECT_FLOAT_EQ(player->expBar->fillAmount, 0.5f);
    player->GetExp(40.0f);  // level up
    Step();
    EXPECT_EQ(TextOf(hud->levelText), "Lv.2");
}

TEST_F(RunHudTest, TheHealthNumberStandsOverTheCharacterWhereTheFollowingCameraWillBe) {
    Build();
    GameObject* cam = GameObject::Create("Main Camera");
    cam->tag = "MainCamera";
    cam->AddComponent<Camera>()->Follow(player->gameObject());
    Step();
    RectTransform* label = player->playerHealth->GetComponent<RectTransform>();
    const Vector2 over{540.0f, 960.0f - 1.2f * 60.0f};  // 1.2 units above the centre of the view
    EXPECT_EQ(player->playerHealth->text, player->healthString);
    const Rect r = label->CanvasRect();
    EXPECT_NEAR(r.x + r.width * 0.5f, over.x, 0.5f);
    EXPECT_NEAR(r.y + r.height * 0.5f, over.y, 0.5f);
    // The character jumps; in that same frame the label is already over it, not where the camera was.
    player->transform().SetPosition({3.0f, -2.0f});
    Step();
    ASSERT_NEAR(player->transform().position().x, 3.0f, 0.05f);
    const Rect moved = label->CanvasRect();
    EXPECT_NEAR(moved.x + moved.width * 0.5f, over.x, 0.5f);
    EXPECT_NEAR(moved.y + moved.height * 0.5f, over.y, 0.5f);
}

TEST_F(RunHudTest, TheBossPanelHasTwoFillLayersThatFollowTheBossHealth) {
    Build();
    Run(0.5);
    Monster* boss = MakeMonster({0.0f, 20.0f}, 1000);  // out of the character's reach
    boss->isBoss = true;
    boss->health = 400;
    stage->onBossHit(*boss);
    EXPECT_TRUE(Shown(stage->bossPanel));
    EXPECT_FLOAT_EQ(stage->bossFastHealthbar->fillAmount, 0.4f);
    EXPECT_GT(stage->bossSlowHealthbar->fillAmount, 0.4f);  // the slow layer drains over half a second
    Run(0.6);
    EXPECT_NEAR(stage->bossSlowHealthbar->fillAmount, 0.4f, 1e-4f);
}

TEST_F(RunHudTest, TheBossFightShowsTheBossesNameAClockAndAnArrowToItWhenOutOfView) {
    Build();
    GameObject* cam = GameObject::Create("Main Camera");
    cam->tag = "MainCamera";
    cam->AddComponent<Camera>()->Follow(player->gameObject());
    Run(0.5);
    EXPECT_EQ(TextOf(hud->bossNameText), "BOSS");
    Monster* boss = MakeMonster({0.0f, 10.0f}, 1000);  // in view: 10 units up, the view reaches 16
    boss->isBoss = true;
    boss->displayName = "가시숲 악마";
    stage->isBoss = true;
    stage->bossMonster = boss;
    stage->bossPlacedAt = stage->timer;
    stage->bossBarName = boss->displayName;
    Run(0.1);
    EXPECT_EQ(TextOf(hud->bossNameText), "가시숲 악마");
    EXPECT_EQ(TextOf(hud->bossClockText), "0:00");
    EXPECT_FALSE(Shown(hud->bossPointer->gameObject()));
    Run(65.0);
    EXPECT_EQ(TextOf(hud->bossClockText), "1:05");

    struct Case {
        Vector2 at;
        float angle;  // the picture points right: 0 = right, 90 = up
    };
    // Beside the view: on the line from the centre, just inside the side edge (9 - 1 units out); above it,
    // under the top bar and the boss bar (16 - 6.6 units up).
    for (const Case c : {Case{{20.0f, 0.0f}, 0.0f}, Case{{-20.0f, 0.0f}, 180.0f}, Case{{0.0f, 30.0f}, 90.0f}}) {
        boss->transform().SetPosition(player->transform().position() + c.at);
        Step();
        ASSERT_TRUE(Shown(hud->bossPointer->gameObject())) << c.at.x << ", " << c.at.y;
        const Vector2 d = hud->bossPointer->transform().position() - player->transform().position();
        EXPECT_NEAR(std::fabs(d.x), c.at.x != 0.0f ? 8.0f : 0.0f, 0.05f);
        EXPECT_NEAR(d.y, c.at.y != 0.0f ? 9.4f : 0.0f, 0.05f);
        EXPECT_NEAR(std::fmod(hud->bossPointer->transform().rotation() + 360.0f, 360.0f), c.angle, 0.1f);
    }
    boss->transform().SetPosition(player->transform().position() + Vector2(3.0f, 3.0f));
    Step();
    EXPECT_FALSE(Shown(hud->bossPointer->gameObject()));
}

TEST_F(RunHudTest, TheFirstRunsHintGoesByItsButtonOrAfterHalfAMinuteAndOnlyOncePerSave) {
    Build();
    ASSERT_TRUE(Shown(hud->firstRunHint));
    Run(1.0);
    EXPECT_GT(stage->timer, 0.5f) << "the hint holds nothing";
    // A stopped game (the level-up choice) hides it under its dim; it comes back when the game goes on.
    CanvasGroup* group = hud->firstRunHint->GetComponent<CanvasGroup>();
    ASSERT_TRUE(group);
    Time::SetTimeScale(0.0f);
    Step();
    EXPECT_EQ(group->alpha, 0.0f);
    Time::SetTimeScale(1.0f);
    Step();
    EXPECT_EQ(group->alpha, 1.0f);
    Button* ok = hud->firstRunHint->transform().Find("HintOk")->gameObject()->GetComponent<Button>();
    ok->Click();
    EXPECT_FALSE(Shown(hud->firstRunHint));
    EXPECT_TRUE(SaveStore::Get().LoadBool(SaveKeys::HintFirstRun, false));
    GameObject::Destroy(hud->gameObject());
    Step();
    hud = BuildRunHud(&GameObject::Create("Canvas3")->transform(), *stage, player);
    EXPECT_FALSE(hud->firstRunHint) << "seen on this save";

    SaveStore::Get().Save(SaveKeys::HintFirstRun, false);
    hud = BuildRunHud(&GameObject::Create("Canvas4")->transform(), *stage, player);
    ASSERT_TRUE(Shown(hud->firstRunHint));
    Run(31.0);
    EXPECT_FALSE(Shown(hud->firstRunHint));
    EXPECT_TRUE(SaveStore::Get().LoadBool(SaveKeys::HintFirstRun, false));
}

TEST_F(RunHudTest, AClearIsNoDeathForTheLobbysHint) {
    Build();
    Run(0.5);
    stage->CompleteStage();
    Step();
    EXPECT_FALSE(SaveStore::Get().KeyExists(SaveKeys::HintAfterDeath));
}

// [SECTION] End of the run ---------------------------------------------------------------------------------

struct EndCase {
    bool isWin;
    float timer;
    const char* timeLine;
    const char* killLine;
};

void PrintTo(const EndCase& c, std::ostream* os) {
    *os << (c.isWin ? "clear" : "failure") << " at " << c.timer << " s";
}

class RunHudEndTest : public RunHudTest, public ::testing::WithParamInterface<EndCase> {};

TEST_P(RunHudEndTest, TheEndPanelShowsItsVariantWithTheTimeAndKills) {
    const EndCase c = GetParam();
    Build();
    Step();
    stage->timer = c.timer;
    spawner->killCount = 12;
    if (c.isWin)
        stage->CompleteStage();
    else
        stage->FailStage();
    Step();
    EXPECT_TRUE(Shown(stage->endPanel));
    EXPECT_EQ(Shown(stage->completePanel), c.isWin);
    EXPECT_EQ(Shown(stage->failPanel), !c.isWin);
    EXPECT_EQ(TextOf(hud->endTimeText), c.timeLine);
    EXPECT_EQ(TextOf(stage->killText), c.killLine);
}

INSTANTIATE_TEST_SUITE_P(Variants, RunHudEndTest,
                         ::testing::Values(EndCase{true, 640.0f, "클리어 시간 : 10분 40초", "처치 : 12"},
                                           EndCase{false, 312.5f, "생존 시간 : 5분 12초", "처치 : 12"},
                                           EndCase{false, 700.0f, "보스 퇴치 실패", "처치 : 12"}));

TEST_F(RunHudTest, TheClearButtonsLeaveTheRunTheirOwnWay) {
    Build();
    Step();
    stage->timer = 640;
    stage->CompleteStage();
    Step();
    hud->clearLobbyButton->Click();
    hud->clearRestartButton->Click();
    EXPECT_EQ(calls, (std::vector<std::string>{"ad", "move 0", "ad", "load 3"}));
    calls.clear();
    // Next goes on to the dungeon the clear just opened, without an ad.
    ASSERT_TRUE(Shown(hud->clearNextButton->gameObject()));
    hud->clearNextButton->Click();
    EXPECT_EQ(calls, (std::vector<std::string>{"load 3"}));
    EXPECT_EQ(game_->mapset.stageId, 1);
    EXPECT_EQ(game_->mapset.stageText, DungeonList::Dungeon(1).stageText);
}

TEST_F(RunHudTest, TheFailButtonsRestartFromTheFrozenRun) {
    Build();
    Step();
    stage->FailStage();
    Step();
    EXPECT_EQ(Time::timeScale(), 0.0f);
    hud->failRestartButton->Click();
    EXPECT_EQ(calls, (std::vector<std::string>{"ad", "load 3"}));
    EXPECT_EQ(Time::timeScale(), 1.0f);  // the loading bar moves with game time
    calls.clear();
    hud->failLobbyButton->Click();
    EXPECT_EQ(calls, (std::vector<std::string>{"ad", "move 0"}));
}

TEST_F(RunHudTest, AfterTheLastDungeonThereIsNoNextButton) {
    Mapset last = TestMap();
    last.stageId = static_cast<int>(DungeonList::Dungeons().size()) - 1;
    Build(last);
    Step();
    stage->timer = 640;
    stage->CompleteStage();
    Step();
    EXPECT_FALSE(Shown(hud->clearNextButton->gameObject()));
    EXPECT_TRUE(Shown(hud->clearLobbyButton->gameObject()));
    EXPECT_TRUE(Shown(hud->clearRestartButton->gameObject()));
}

TEST_F(RunHudTest, TheRewardListRevealsItsEntriesOneByOneInRealTime) {
    Mapset low = TestMap();
    low.isRightDPS = false;  // 7 to 9 diamonds and the two notices
    Build(low);
    Step();
    stage->timer = 640;
    stage->CompleteStage();
    Time::SetTimeScale(0.0f);  // real time drives the list, so a frozen game shows it too
    Step();
    const auto entries = Entries();
    ASSERT_EQ(entries.size(), 3u);  // diamonds, gold, a material (no catalogue: no equipment)
    EXPECT_TRUE(entries[0]->activeSelf());
    EXPECT_FALSE(entries[1]->activeSelf());
    EXPECT_FALSE(entries[2]->activeSelf());
    StepSeconds(1.0);
    for (GameObject* e : entries) EXPECT_TRUE(e->activeSelf());

    const auto listed = RunSeams::Get().invenItems();
    for (size_t i = 0; i < entries.size(); ++i) {
        DefaultSlot* slot = entries[i]->GetComponent<DefaultSlot>();
        ASSERT_NE(slot, nullptr);
        EXPECT_EQ(slot->item, listed[i]);
        EXPECT_EQ(TextOf(slot->numText), GameController::GetShortText(static_cast<float>(listed[i]->num)));
    }
    EXPECT_EQ(listed[0]->id, Material_Item::Diamond);
    EXPECT_EQ(TextOf(stage->diaAlertText),
              "너무 낮은 던전을 도전해 다이아 획득량이 감소합니다\n너무 낮은 던전을 도전해 킬 기록이 되지않습니다\n");
    EXPECT_FALSE(hud->emptyListText->enabled());
}

TEST_F(RunHudTest, AnEmptyRewardListSaysSo) {
    Build();
    Step();
    stage->FailStage();  // difficulty 1: no gold, no entry
    Step();
    EXPECT_TRUE(Entries().empty());
    EXPECT_TRUE(hud->emptyListText->enabled());
}

TEST_F(RunHudTest, TheExtraDiamondButtonStartsTheAdAndItsRewardAddsAnEntry) {
    Build();
    Step();
    stage->timer = 640;
    stage->CompleteStage();
    stage->plusDiaBtn->SetActive(true);  // the offer is random; show it for the test
    StepSeconds(1.0);
    const size_t before = Entries().size();
    hud->plusDiaButton->Click();
    EXPECT_EQ(calls, (std::vector<std::string>{"dia ad"}));
    stage->GetDiaReward();  // what the watched ad pays
    Step();
    EXPECT_FALSE(Shown(stage->plusDiaBtn));
    ASSERT_EQ(Entries().size(), before + 1);
    DefaultSlot* slot = Entries().back()->GetComponent<DefaultSlot>();
    ASSERT_TRUE(slot && slot->item);
    EXPECT_EQ(slot->item->id, Material_Item::Diamond);
    EXPECT_EQ(TextOf(slot->numText), "15");
}
