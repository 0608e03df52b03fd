#pragma once
// One timed survival run on the run screen: the run clock, the growth of enemy strength (dungeonDPS,
// difficulty), the boss stage after 600 s, the end of the run (clear or failure) with rewards, records and
// the end panel, pause and resume, and the end-panel buttons.
//
// One per run screen, reached through StageController::instance (set on the run's first frame, null after
// the screen goes). The dungeon played is GameController's mapset; without a GameController (tests, tools)
// the controller's own `mapset` is used.
//
// What monsters and spawners read: instance, dungeonDPS, difficulty, timer, isBoss, aroundSpawner, and the
// events onBossHit / onBossMonsterDie; SetBossPanel(false) from a boss that leaves the view; AddTimer from an
// elite's death.
//
// Every UI reference is optional: with none set the run plays headless and the *String mirrors below hold
// what the texts would show.

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"
#include "shell/Mapset.h"

#include <memory>
#include <string>
#include <vector>

class AroundSpawner;
class Image;
class Monster;
class Text;

// What the end panel shows, kept for the headless report and tests.
struct RunOutcome {
    bool ended = false;
    bool isWin = false;
    int goldPaid = 0;      // gold paid by GetGold (run reward plus moneyStack), summed
    int diamondsPaid = 0;  // clear diamonds plus any extra diamonds
    int kills = 0;         // the kill count shown
    int recordStored = 0;  // the dungeon record after SaveRecord
};

class StageController : public Component {
public:
    // The run in progress; null outside the run screen.
    static inline Ref<StageController> instance;

    // --- Events (each starts empty) ---
    Event<> onBossMonsterDie;    // the stage boss died; CheckEndBoss is subscribed at run start
    Event<Monster&> onBossHit;   // a boss took damage; ShowBossHealthBar is subscribed at run start
    Event<> onDifficultUp;       // raised after each difficulty step

    // --- Editor-set objects (all optional) ---
    Prefab dropItemPanel;                       // one entry of the end-of-run item list
    std::vector<Ref<GameObject>> itemInfoPanels;  // entries made for the end list, in order
    Ref<GameObject> itemListParent;
    Ref<GameObject> bossPanel;
    Ref<GameObject> warningPanel;                // boss warning, shown 1.5 s
    Ref<Image> bossSlowHealthbar;
    Ref<Image> bossFastHealthbar;
    Ref<GameObject> endPanel;
    Ref<GameObject> completePanel;
    Ref<GameObject> failPanel;
    Ref<Text> timerText;
    Ref<Text> killText;
    Ref<Text> diaAlertText;
    Ref<AroundSpawner> aroundSpawner;
    Prefab rectWall;                             // placed around the player when the boss stage begins
    std::vector<Ref<GameObject>> dungeonImages;  // one background per stageId
    Ref<Component> itemResultLayout;             // re-enabled to force the end list's layout
    Ref<Text> slideText;
    Ref<GameObject> itemListPanel;               // the run's item-icon strip
    Ref<GameObject> plusDiaBtn;                  // extra diamonds for a rewarded ad

    // --- State ---
    bool isPause = false;  // paused, in the level-up choice, or ended
    bool isBoss = false;   // from the start of the boss stage until the boss dies
    int difficulty = 1;    // 1..10
    float dungeonDPS = 0;  // enemy strength; monsters spawned now take health, damage, defence from it
    float stageTimer = 0;  // seconds since the last difficulty step
    float timer = 0;       // run time, game seconds
    float levelUpTime = 60;  // seconds per difficulty step (editor value; must be > 0)
    float moneyStack = 0;    // added to the next gold payout
    bool isBattleSlide = true;
    // The map set used when there is no GameController (tests, tools). Read through Map().
    Mapset mapset;
    // The boss monster of the boss stage, once placed, and the run time it was placed at (the fight's clock
    // counts from there).
    Ref<Monster> bossMonster;
    float bossPlacedAt = 0;
    // The name the boss bar shows: the kind's name of the boss it last showed ("BOSS" before any).
    std::string bossBarName = "BOSS";
    // Testing and balance only (--from SECONDS): every run's clock starts at this many seconds, as the test
    // panel's Goto2min moves it in steps. 0 for normal play.
    static inline float startClock = 0;

    // What the texts show (kept whether or not the texts exist).
    std::string timerString;
    std::string killString;
    std::string diaAlertString;
    std::string slideString;
    float bossFastFill = 1.0f;
    RunOutcome outcome;

    // The map set of this run: GameController's when there is one, else `mapset`.
    Mapset& Map();
    // The map set of the run in progress: the running controller's Map(), else GameController's, else an
    // empty one (tools, tests without a run).
    static Mapset& RunMap();

    // --- Operations ---
    void AddMoneyStack(float mmm);            // sets moneyStack
    void ShowBossHealthBar(Monster& mons);    // on every boss hit
    // Whether `m` is one the boss bar follows: the stage boss and the scripted bosses, not a zone's elite
    // (a grade-boosted ordinary monster that the hit event also reports).
    bool ShowsOnBossBar(const Monster& m) const;
    void SetBossPanel(bool toggle);           // never fails
    void ChangeBattleSlide();                 // flips, saves, refreshes the text
    void RefreshBattleSlideTest();            // "Slide ON" / "Slide OFF"
    Routine TimerTick();                      // dungeonDPS once a second until past maxScore
    Routine TimerTextUpdate();                // clock text once a second; starts the boss stage after 600 s
    void AddTimer(int sec);                   // to both timer and stageTimer
    Routine StartBossStage();
    // Every non-boss monster in the 30 x 30 box around the player dies (with its normal drop).
    void KillAllEnemy();
    void CameraShake();
    void CheckEndBoss();
    void DifficultyUp();                      // min(difficulty + 1, 10)
    // Stores the capped run time when it beats the stored record; a record never goes down.
    void SaveRecord(bool isClear);
    void SaveKillCount();
    void PauseGame();
    void ResumeGame();
    void SlideUpItemPanel();
    void SlideDownItemPanel();
    void ShowLittleItemPanel();
    void EndGame(bool isWin);
    void FailStage();
    void CompleteStage();
    // Pays `earnMoney` + moneyStack (rounded half to even) and lists it; 0 pays nothing at all.
    void GetGold(int earnMoney);
    void ShowAdsDia();
    void GetDiaReward();                      // 15 extra diamonds
    void CompleteReward();
    Routine ShowItemList();
    void ExitStage();
    void RestartGame();
    void NextGame();
    void BackSelectScene();

    // Rows of the item strip for `iconCount` icons (13 a row): floor((n - 1) / 13), 0 for none.
    static int StripRows(int iconCount);

    // The controller as the run screen places it, with levelUpTime from data/run.json; the screen links the
    // UI, the spawner and the templates afterwards.
    static Prefab MakeTemplate();

    // Lifecycle.
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void SetText(const Ref<Text>& text, std::string& mirror, std::string value);
    void ShowObject(const Ref<GameObject>& obj, bool show);
    void AppendDiaAlert(const std::string& line);
    void HoldForPanels();
    bool bossStageStarted_ = false;
    bool heldForPanels_ = false;  // time stopped here because a panel is open over the run
    RoutineHandle slideDown_;
};
