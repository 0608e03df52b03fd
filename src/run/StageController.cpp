/*
 * Drives one dungeon run from its clock to its end panel. Update advances the timers and raises
 * the difficulty, while coroutines compute the dungeon's strength, write the clock text and open
 * the boss stage once the timer passes 600 s. A boss death or a failure leads to EndGame, which
 * sets outcome.ended; both end paths test that flag first, so the end rewards are paid once.
 * Widgets and seam hooks may be unset: their steps are then skipped and the run's rules still
 * apply.
 */
#include "run/StageController.h"

#include "equipment/SaveKeys.h"
#include "equipment/Material_Item.h"
#include "run/bosses/BossMonster.h"
#include "run/monsters/AroundSpawner.h"
#include "run/monsters/BasicMovement.h"
#include "run/monsters/Monster.h"
#include "run/monsters/MonsterSpawner.h"
#include "platform/core/Log.h"
#include "platform/core/Numbers.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Camera.h"
#include "platform/store/SaveStore.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenShortcuts.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "run/player/PlayerController.h"
#include "shell/GameController.h"
#include "run/MapGenerator.h"
#include "run/RunSeams.h"
#include "run/RunTally.h"
#include "run/RunTuning.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

// [SECTION] Engine and neighbour glue -----------------------------------------------------------------------
// The few places where the run touches the monsters, the spawner, the shell's currencies, physics queries and
// UI widgets. Kept together so the rest of the file reads as the run's rules.

namespace {
Mapset* GameMapset() { return GameController::instance ? &GameController::instance->mapset : nullptr; }
void StartSpawner(const Ref<AroundSpawner>& s) {
    if (s && s->isActiveAndEnabled()) s->Initializing();
}
void StopSpawner(const Ref<AroundSpawner>& s) {
    if (s) s->isSpawning = false;
}
int KillCount(const Ref<AroundSpawner>& s) { return s ? s->killCount : 0; }
void SetKillCount(const Ref<AroundSpawner>& s, int k) {
    if (s) s->killCount = k;
}
// The boss's strength comes from the map alone, not from the difficulty reached: with stageId 2
// and maxScore 1000, SetDifficult gets 1000 x 180 = 180000 and defence becomes 5.
void ScaleStageBoss(Monster& boss, const Mapset& m) {
    boss.SetDifficult(m.maxScore * (100.0f + 40.0f * static_cast<float>(m.stageId)));
    boss.SetDamage(m.maxDam * 0.5f);
    boss.defence = m.maxScore / 200.0f;
    if (boss.movement) boss.movement->speed = 3.5f;
}
// Monsters whose colliders overlap the axis-aligned box of `size` centred on `center`, each once.
std::vector<Ref<Monster>> MonstersInBox(Vector2 center, Vector2 size) {
    // Held as Refs, not raw pointers, so a caller that kills them one by one can notice when an
    // earlier death has removed a later one.
    std::vector<Ref<Monster>> out;
    for (Collider2D* c : Physics2D::OverlapBoxAll(center, size, LayerMask::GetMask("Monster"))) {
        Monster* m = c->GetComponent<Monster>();
        // The collider may sit on another object than the monster, so the object of its rigidbody
        // is tried next.
        if (!m && c->attachedRigidbody()) m = c->attachedRigidbody()->GetComponent<Monster>();
        if (!m) continue;  // a body on the layer without a monster is skipped
        if (std::find(out.begin(), out.end(), Ref<Monster>(m)) == out.end()) out.emplace_back(m);
    }
    return out;
}
void KillIfNotBoss(const Ref<Monster>& m) {
    if (!m || m->isBoss) return;
    m->Die();
}
float HealthFraction(Monster& m) {
    // A maxHealth of zero reads as an empty bar instead of a division by zero.
    return m.maxHealth != 0 ? m.health / static_cast<float>(m.maxHealth) : 0.0f;
}
void SetUiFill(const Ref<Image>& image, float v) {
    if (image) image->fillAmount = Mathf::Clamp01(v);
}
void TweenFill(const Ref<Image>& image, float v, float seconds) {
    Image* img = image.Get();
    if (!img) return;
    // Without this, two hits within the tween's duration would leave two tweens writing the same
    // fill. It finds the old one by the target set below, so SetTarget has to stay.
    Tweens::Kill(img);
    Tween::To([img] { return img->fillAmount; }, [img](float f) { img->fillAmount = f; }, Mathf::Clamp01(v), seconds)
        .SetTarget(img)
        .SetEase(Ease::InSine);
}
void ShakeCamera() {
    if (Camera* cam = Camera::main()) cam->Shake(0.5f, 0.2f, 21, 5.0f, true);
}
// Without a game controller the amount is only logged, though the callers still add it to outcome.
void PayMoney(float amount) {
    if (GameController::instance) GameController::instance->GetMoney(amount);
    else LogWarn("Run gold of {} not paid: no game controller", amount);
}
void PayDiamond(float amount) {
    if (GameController::instance) GameController::instance->GetDiamond(amount);
    else LogWarn("Run diamonds of {} not paid: no game controller", amount);
}
void SetUiText(const Ref<Text>& text, const std::string& s) {
    if (text) text->text = s;
}
// Up in real time (the strip rises while the game is paused), down in game time, 0.5 s each.
void SlideStrip(const Ref<GameObject>& panel, float y, bool up) {
    if (!panel) return;
    // Ends a slide in the other direction that is still under way, so the two do not pull the
    // panel both ways.
    Tweens::Kill(panel);
    DOMoveY(panel->transform(), y, 0.5f).SetEase(up ? Ease::OutQuad : Ease::InQuad).SetUpdate(up);
}
}  // namespace

// [SECTION] Run start and the clock ------------------------------------------------------------------------

namespace {
constexpr float kBossTime = 600.0f;
constexpr int kMaxDifficulty = 10;
constexpr int kIconsPerRow = 13;

// "mm:ss" of a run time.
std::string Clock(float t) {
    // Both parts round down: 125.7 s gives 2 minutes and 5 seconds, shown as "02:05".
    const int minutes = static_cast<int>(std::floor(t / 60.0f));
    const int seconds = static_cast<int>(std::fmod(t, 60.0f));
    char buf[32];
    std::snprintf(buf, sizeof buf, "%02d:%02d", minutes, seconds);
    return buf;
}
}  // namespace

// The game controller's mapset wins whenever there is a controller; the component's own field
// serves runs started without one.
Mapset& StageController::Map() {
    if (Mapset* m = GameMapset()) return *m;
    return mapset;
}

// For callers that hold no controller. The last resort is one default-built Mapset shared by every
// such call, so a change made through the reference would stay.
Mapset& StageController::RunMap() {
    if (StageController* s = instance.Get()) return s->Map();
    if (Mapset* m = GameMapset()) return *m;
    static Mapset none;
    return none;
}

void StageController::Start() {
    RunTally::Reset();
    // Testing and balance only (--from): the run's clock starts later.
    if (startClock > 0) {
        // Both clocks move, so skipped difficulty steps are caught up one per frame: a start at
        // 150 s with 60 s steps raises the difficulty on two frames and leaves 30 s on stageTimer.
        timer += startClock;
        stageTimer += startClock;
    }
    moneyStack = 0;
    const int stageId = Map().stageId;
    // A stageId without a matching picture simply shows none.
    if (stageId >= 0 && stageId < static_cast<int>(dungeonImages.size()))
        ShowObject(dungeonImages[static_cast<size_t>(stageId)], true);
    difficulty = 1;
    instance = this;

    onBossMonsterDie.Add(this, &StageController::CheckEndBoss);
    onBossHit.Add(this, &StageController::ShowBossHealthBar);

    const int track = Random::Range(4, 7);
    if (auto& f = RunSeams::Get().playBgm) f(track);

    isBattleSlide = SaveKeys::LoadIsBattleSlide();
    RefreshBattleSlideTest();

    StartCoroutine(TimerTextUpdate());
    StartCoroutine(TimerTick());
    StartSpawner(aroundSpawner);
}

void StageController::HoldForPanels() {
    // Any panel or dialog open over the run (the back key's question, an alert) holds it until it closes.
    // Panels that hold the run themselves (pause, the level-up choice, the revive offer) have stopped time
    // already and keep that; a clear keeps running under its end panel, the player untouchable.
    const bool open = GameController::instance && !GameController::instance->panels.empty();
    if (open && !heldForPanels_ && Time::timeScale() > 0.0f && !outcome.ended) {
        // Remembers that this method stopped the time, so only its own hold is released below.
        // Time frozen by something else is already at zero and does not set the flag.
        heldForPanels_ = true;
        Time::SetTimeScale(0.0f);
    } else if (!open && heldForPanels_) {
        heldForPanels_ = false;
        // A run that failed while held keeps its frozen time.
        if (Time::timeScale() == 0.0f && !outcome.ended) Time::SetTimeScale(1.0f);
    }
}

void StageController::Update() {
    HoldForPanels();
    const float dt = Time::deltaTime();
    timer += dt;
    stageTimer += dt;
    // One step a frame at most: a stalled frame does not skip several steps at once.
    if (levelUpTime > 0 && stageTimer > levelUpTime) {
        // Subtracting instead of zeroing keeps the overshoot: at 60.4 s of a 60 s step the next
        // one starts at 0.4, so the steps do not drift.
        stageTimer -= levelUpTime;
        DifficultyUp();
        // Raised after DifficultyUp, so listeners read the new difficulty. It still fires on each
        // step once the difficulty has stopped at its maximum.
        onDifficultUp();
    }
}

Prefab StageController::MakeTemplate() {
    return Prefab{"StageController", [](GameObject& go) {
                      go.AddComponent<StageController>()->levelUpTime = RunTuning::Get().levelUpTime;
                  }};
}

void StageController::OnDestroy() {
    // Another controller may have become the instance by now; only this one's own entry is
    // cleared.
    if (instance == this) instance.Reset();
}

void StageController::DifficultyUp() { difficulty = std::min(difficulty + 1, kMaxDifficulty); }

// Moves both clocks, as startClock does, so added time also brings the next difficulty step
// closer.
void StageController::AddTimer(int sec) {
    timer += static_cast<float>(sec);
    stageTimer += static_cast<float>(sec);
}

Routine StageController::TimerTick() {
    const float maxScore = Map().maxScore;
    const float span = maxScore - Map().minScore;
    // The value grows with the square of the time and reaches maxScore at 500 s. With scores from
    // 100 to 500, 250 s gives 100 + 0.25 x 400 = 200. The loop ends only after a value above
    // maxScore has been stored, so the final one lies slightly over it.
    while (dungeonDPS <= maxScore) {
        const float x = timer / 500.0f;
        dungeonDPS = Map().minScore + x * x * span;
        co_await WaitForSeconds(1.0f);
    }
}

Routine StageController::TimerTextUpdate() {
    for (;;) {
        SetText(timerText, timerString, Clock(timer));
        // Tested once per tick, so the boss stage opens up to about a second after the limit.
        // Returning ends the clock text for the rest of the run.
        if (timer > kBossTime) {
            SetText(timerText, timerString, "");
            StartCoroutine(StartBossStage());
            co_return;
        }
        co_await WaitForSeconds(1.0f);
    }
}

// [SECTION] Boss stage -------------------------------------------------------------------------------------

Routine StageController::StartBossStage() {
    if (bossStageStarted_) co_return;
    // Set before the first wait, so a second call during the warning is turned away.
    bossStageStarted_ = true;
    KillAllEnemy();
    StopSpawner(aroundSpawner);
    isBoss = true;
    ShowObject(warningPanel, true);

    co_await WaitForSeconds(1.5f);

    // Read after the warning, since the player may have moved meanwhile. The wall, the spawner and
    // the boss's arena centre all use this one point and so agree with each other.
    const Vector2 p = PlayerController::Position();
    Monster* boss = nullptr;
    MonsterSpawner* spawner = nullptr;
    // The dungeon's scripted boss comes from the map's boss spawners; without any (tests, tools) the hook
    // may place one.
    const Prefab* bossSpawner = MapGenerator::instance ? &MapGenerator::instance->GetRandomBossSpawner() : nullptr;
    if (bossSpawner && *bossSpawner) {
        if (GameObject* o = GameObject::Instantiate(MonsterSpawner::AsRealBoss(*bossSpawner), p)) {
            spawner = o->GetComponent<MonsterSpawner>();
            // Read straight after Instantiate, so the spawner must have made its boss by then. If
            // it has not, the stage goes on without one and the warning below is logged.
            boss = spawner ? spawner->bossMonster.Get() : nullptr;
        }
    } else if (auto& f = RunSeams::Get().spawnStageBoss) {
        boss = f(p + Vector2(0.0f, 10.0f));
    }
    if (rectWall) GameObject::Instantiate(rectWall, p);
    if (spawner) spawner->MoveTo(p + Vector2(0.0f, 10.0f));
    // Every plain coordinate of a boss's script is taken from here: the arena is where the wall stands.
    if (auto* scripted = dynamic_cast<BossMonster*>(boss)) scripted->arenaCenter = p;
    if (boss) {
        const Mapset& m = Map();
        ScaleStageBoss(*boss, m);
        // ShowsOnBossBar recognises the placed boss by this reference.
        bossMonster = boss;
        bossPlacedAt = timer;
        bossBarName = boss->displayName.empty() ? std::string("BOSS") : boss->displayName;
        if (spawner) spawner->isBossSet();
        RunTally::boss.placed = true;
        RunTally::boss.placedAt = timer;
        // RunTally compares against this reference to credit the boss's shots and to keep the
        // elite suffix off its name.
        RunTally::boss.monster = boss;
        RunTally::boss.displayName = boss->displayName;
        auto* scripted = dynamic_cast<BossMonster*>(boss);
        // A boss without a script, or whose script has no name, is reported as "Monster".
        RunTally::boss.name = scripted && !scripted->bossName.empty() ? scripted->bossName : "Monster";
    } else {
        LogWarn("Boss stage of dungeon {}: no boss could be placed", Map().stageId);
    }
    ShowObject(warningPanel, false);
    ShowObject(bossPanel, true);
    bossFastFill = 1.0f;
    SetUiFill(bossFastHealthbar, 1.0f);
}

void StageController::KillAllEnemy() {
    // Collected first: each death may move or remove other bodies.
    const auto monsters = MonstersInBox(PlayerController::Position(), Vector2(30.0f, 30.0f));
    for (const auto& m : monsters) KillIfNotBoss(m);
}

bool StageController::ShowsOnBossBar(const Monster& m) const {
    // Identity comes first: a placed boss that has a spawner but no script would count as an elite
    // in the test below and lose its bar.
    if (bossMonster.Get() == &m) return true;
    const bool elite = m.mySpawner && !dynamic_cast<const BossMonster*>(&m);
    return m.isBoss && !elite;
}

// The bar belongs to whichever boss was hit last, name included. The fast fill jumps to the new
// health at once and the slow one trails it for half a second, which makes the lost part visible.
void StageController::ShowBossHealthBar(Monster& mons) {
    if (!ShowsOnBossBar(mons)) return;
    bossBarName = mons.displayName.empty() ? std::string("BOSS") : mons.displayName;
    if (bossPanel && !bossPanel->activeSelf()) bossPanel->SetActive(true);
    const float fill = HealthFraction(mons);
    bossFastFill = fill;
    SetUiFill(bossFastHealthbar, fill);
    TweenFill(bossSlowHealthbar, fill, 0.5f);
}

void StageController::SetBossPanel(bool toggle) {
    // The panel may already be gone while the screen closes; that is not an error here.
    if (bossPanel) bossPanel->SetActive(toggle);
}

void StageController::CameraShake() { ShakeCamera(); }

void StageController::CheckEndBoss() {
    // Only the first death is timed, and only if a boss was placed; a later one leaves diedAt
    // alone. CompleteStage runs either way and has its own guard against a second end.
    if (!RunTally::boss.killed && RunTally::boss.placed) {
        RunTally::boss.killed = true;
        RunTally::boss.diedAt = timer;
    }
    CompleteStage();
}

// [SECTION] End of the run ---------------------------------------------------------------------------------

void StageController::CompleteStage() {
    // A second end (a boss death after a failure, two boss deaths) would pay the rewards twice.
    if (outcome.ended) return;
    // The rewards, the record and the kill count are one change of the save: all of it or none.
    SaveStore::Batch batch;
    isBoss = false;
    ShowObject(bossPanel, false);
    RunSeams::IngameSfx(2);
    // Has to come before EndGame, whose ShowItemList copies the item list; rewards added later
    // would not be in that copy.
    CompleteReward();
    if (auto* p = PlayerController::instance.Get()) p->SetSuperArmor(true);
    SetText(timerText, timerString, "클리어");
    EndGame(true);
}

void StageController::CompleteReward() {
    const Mapset& m = Map();
    int num = Random::Range(15, 19);
    // The halving rounds down, so 17 becomes 8. It comes before both uses of num, so the listed
    // item and the diamonds paid show the same amount.
    if (!m.isRightDPS) {
        num /= 2;
        AppendDiaAlert("너무 낮은 던전을 도전해 다이아 획득량이 감소합니다\n");
    }
    ShowAdsDia();
    auto& seams = RunSeams::Get();
    if (auto dia = seams.makeMaterial ? seams.makeMaterial(Material_Item::Diamond, num) : nullptr) {
        if (seams.addInvenItem) seams.addInvenItem(dia);
    }
    PayDiamond(static_cast<float>(num));
    outcome.diamondsPaid += num;

    // The roll lies between half of maxMoney and all of it; GetGold then adds the money stack.
    const float r = Random::Range(m.maxMoney * 0.5f, m.maxMoney);
    GetGold(Numbers::SaturatingInt(Numbers::RoundToEven(r)));

    // Deeper dungeons give more: stageId 2 yields three pieces of equipment, and the material
    // amount below is drawn with the bounds 9 and 15.
    for (int i = 0; i < m.stageId + 1; ++i) {
        auto piece = seams.makeEquipment ? seams.makeEquipment(0) : nullptr;
        if (piece && seams.addInvenItem) seams.addInvenItem(piece);
    }
    const int materialId = Random::Range(1, 4);
    const int amount = Random::Range(3 * (m.stageId + 1), 5 * (m.stageId + 1));
    if (auto mat = seams.makeMaterial ? seams.makeMaterial(materialId, amount) : nullptr) {
        if (seams.addInvenItem) seams.addInvenItem(mat);
    }
}

void StageController::FailStage() {
    if (outcome.ended) return;
    SaveStore::Batch batch;  // one change of the save, as for a clear
    RunSeams::IngameSfx(0);
    if (auto* p = PlayerController::instance.Get()) p->gameObject()->SetActive(false);
    // Also keeps TimerTextUpdate, which waits in game time, from writing the clock over the result
    // text set below.
    Time::SetTimeScale(0.0f);

    const float r = Random::Range(Map().maxMoney * 0.5f, Map().maxMoney);
    const int a = Numbers::SaturatingInt(Numbers::RoundToEven(r));
    // At most 9 x a tenth of the roll: never beyond the int range.
    GetGold(std::clamp(difficulty - 1, 0, 9) * (a / 10));

    if (timer > kBossTime) {
        SetText(timerText, timerString, "보스 퇴치 실패");
    } else {
        const int minutes = static_cast<int>(std::floor(timer / 60.0f));
        const int seconds = static_cast<int>(std::fmod(timer, 60.0f));
        SetText(timerText, timerString, std::to_string(minutes) + "분 " + std::to_string(seconds) + "초");
    }
    EndGame(false);
}

void StageController::EndGame(bool isWin) {
    // Set first, as it stops a further CompleteStage or FailStage and tells HoldForPanels to leave
    // the time scale alone from here on.
    outcome.ended = true;
    outcome.isWin = isWin;
    SaveRecord(isWin);
    SaveKillCount();
    isPause = true;
    StartCoroutine(ShowItemList());
    if (auto* p = PlayerController::instance.Get()) p->attacking = false;
    ShowObject(endPanel, true);
    if (!isWin) ShowObject(failPanel, true);
    if (isWin) ShowObject(completePanel, true);
}

void StageController::SaveRecord(bool isClear) {
    float candidate = timer;
    // Past the time limit the clock no longer counts: a clear is worth 600 and a loss to the boss
    // 599, so the stored number alone tells them apart.
    if (timer > kBossTime) candidate = isClear ? 600.0f : 599.0f;
    const int stageId = Map().stageId;
    const int stored = SaveKeys::LoadDungeonRecord(stageId);
    if (candidate > static_cast<float>(stored)) {
        // Fractions are dropped, so 245.8 s is stored as 245.
        const int record = static_cast<int>(candidate);
        SaveKeys::SaveDungeonRecord(stageId, record);
        outcome.recordStored = record;
    } else {
        outcome.recordStored = stored;
    }
}

void StageController::SaveKillCount() {
    // Taken before the reset below. In a dungeon too low for the player the spawner's count goes
    // to zero, so the saved total gains nothing, while the text and outcome.kills still show the
    // real number.
    const int k = KillCount(aroundSpawner);
    SetText(killText, killString, "처치 : " + std::to_string(k));
    if (!Map().isRightDPS) {
        SetKillCount(aroundSpawner, 0);
        AppendDiaAlert("너무 낮은 던전을 도전해 킬 기록이 되지않습니다\n");
        SetText(killText, killString, "학살 : " + std::to_string(k));
    }
    // Comes last because it replaces either of the texts above when nothing was killed.
    if (k == 0) SetText(killText, killString, "<color=white>불살</color>");
    outcome.kills = k;
    const int counted = KillCount(aroundSpawner);
    // The lifetime total stops at the int limit instead of wrapping to a negative number.
    SaveKeys::SaveMonsterKillCount(Item::SaturatingAdd(SaveKeys::LoadMonsterKillCount(), counted));
}

void StageController::GetGold(int earnMoney) {
    if (earnMoney == 0) return;
    // Added up as double, because a float cannot hold every large int exactly, then rounded and
    // capped to the int range. 1000 earned with a stack of 12.5 gives 1012, as halves round to the
    // even number.
    const int total = Numbers::SaturatingInt(Numbers::RoundToEven(static_cast<double>(earnMoney) + moneyStack));
    PayMoney(static_cast<float>(total));
    outcome.goldPaid += total;
    auto& seams = RunSeams::Get();
    if (auto gold = seams.makeMaterial ? seams.makeMaterial(Material_Item::Gold, total) : nullptr) {
        if (seams.addInvenItem) seams.addInvenItem(gold);
    }
}

// Replaces the stored value, so the caller passes the whole amount that GetGold is to add.
void StageController::AddMoneyStack(float mmm) { moneyStack = mmm; }

void StageController::ShowAdsDia() {
    // The extra-diamond button is offered by chance, less often to players with the no-ads
    // setting; GetDiaReward hides it again.
    const float chance = SaveKeys::LoadNoAds() ? 0.5f : 0.7f;
    if (Random::value() < chance) ShowObject(plusDiaBtn, true);
}

void StageController::GetDiaReward() {
    auto& seams = RunSeams::Get();
    auto dia = seams.makeMaterial ? seams.makeMaterial(Material_Item::Diamond, 15) : nullptr;
    // The end list may already be filled, so this reward gets a slot of its own here. The diamonds
    // are paid even when there is no panel to show them in.
    if (dia && dropItemPanel) {
        Transform* parent = itemListParent ? &itemListParent->transform() : nullptr;
        if (GameObject* slot = GameObject::Instantiate(dropItemPanel, {}, parent)) {
            itemInfoPanels.emplace_back(slot);
            if (seams.fillItemSlot) seams.fillItemSlot(*slot, dia);
            slot->SetActive(true);
        }
    }
    PayDiamond(15.0f);
    outcome.diamondsPaid += 15;
    ShowObject(plusDiaBtn, false);
}

Routine StageController::ShowItemList() {
    auto& seams = RunSeams::Get();
    const auto items = seams.invenItems ? seams.invenItems() : std::vector<std::shared_ptr<Item>>{};
    if (!dropItemPanel) co_return;  // headless: no list to show
    Transform* parent = itemListParent ? &itemListParent->transform() : nullptr;
    // A list of its own, since GetDiaReward may append to itemInfoPanels while the loop below is
    // waiting, and growing that vector would invalidate the loop's iterators.
    std::vector<Ref<GameObject>> made;
    for (const auto& item : items) {
        GameObject* slot = GameObject::Instantiate(dropItemPanel, {}, parent);
        if (!slot) continue;
        itemInfoPanels.emplace_back(slot);
        made.emplace_back(slot);
        if (seams.fillItemSlot) seams.fillItemSlot(*slot, item);
        // Filled while hidden, then revealed one by one at about 0.2 s each, so ten items take two
        // seconds.
        slot->SetActive(false);
    }
    for (const auto& slot : made) {
        // The slot may have been destroyed during one of the waits.
        if (!slot) continue;
        slot->SetActive(true);
        if (seams.refreshItemSlot) seams.refreshItemSlot(*slot);
        // Real time, because a failed run has stopped game time and the list would never appear.
        co_await WaitForSecondsRealtime(0.05f);
        // Switching the layout off and on makes it place the newly shown entry.
        if (itemResultLayout) itemResultLayout->SetEnabled(false);
        co_await WaitForSecondsRealtime(0.05f);
        if (itemResultLayout) itemResultLayout->SetEnabled(true);
        co_await WaitForSecondsRealtime(0.1f);
    }
}

// [SECTION] Pause, the item strip, options -----------------------------------------------------------------

void StageController::PauseGame() {
    isPause = true;
    Time::SetTimeScale(0.0f);
    SlideUpItemPanel();
}

void StageController::ResumeGame() {
    isPause = false;
    // Needed before the strip goes down: that slide runs in game time and would not move at scale
    // zero.
    Time::SetTimeScale(1.0f);
    SlideDownItemPanel();
}

// Counts the rows beyond the first: 13 icons give 0, 14 give 1 and 27 give 2.
int StageController::StripRows(int iconCount) { return iconCount <= 0 ? 0 : (iconCount - 1) / kIconsPerRow; }

void StageController::SlideUpItemPanel() {
    auto& f = RunSeams::Get().itemStripCount;
    const int rows = StripRows(f ? f() : 0);
    // Each extra row lifts the strip by 60: one row more ends at 12, two at 72. With none the
    // result is -48, the resting position that SlideDownItemPanel returns to.
    SlideStrip(itemListPanel, static_cast<float>(rows * 60 - 48), /*up=*/true);
}

void StageController::SlideDownItemPanel() { SlideStrip(itemListPanel, -48.0f, /*up=*/false); }

void StageController::ShowLittleItemPanel() {
    auto& f = RunSeams::Get().itemStripCount;
    if (!isBattleSlide || StripRows(f ? f() : 0) <= 0) return;
    SlideUpItemPanel();
    // Cancels the earlier countdown, so another call within the two seconds extends the showing
    // instead of being cut short by the old timer.
    slideDown_.Stop();
    slideDown_ = Invoke([this] { SlideDownItemPanel(); }, 2.0f);
}

void StageController::ChangeBattleSlide() {
    isBattleSlide = !isBattleSlide;
    SaveKeys::SaveIsBattleSlide(isBattleSlide);
    RefreshBattleSlideTest();
}

void StageController::RefreshBattleSlideTest() {
    SetText(slideText, slideString, isBattleSlide ? "Slide ON" : "Slide OFF");
}

// [SECTION] Leaving the run --------------------------------------------------------------------------------

void StageController::ExitStage() {
    // The answer may come after this controller is gone; the Ref then reads as null and a yes does
    // nothing.
    Ref<StageController> self(this);
    auto& ask = RunSeams::Get().askConfirm;
    auto onYes = [self] {
        if (self) self->BackSelectScene();
    };
    if (ask) ask("Wanna Quit?", onYes);
    else onYes();
}

void StageController::BackSelectScene() {
    // The time scale is global, so a run left while paused would hand its frozen time to the next
    // scene.
    Time::SetTimeScale(1.0f);
    if (auto& f = RunSeams::Get().showInterstitial) f();
    if (auto& f = RunSeams::Get().moveScene) f(0);
}

void StageController::RestartGame() {
    if (auto& f = RunSeams::Get().showInterstitial) f();
    // A failed run leaves game time frozen, and the loading bar moves with game time.
    Time::SetTimeScale(1.0f);
    if (auto& f = RunSeams::Get().loadScreen) f(3);
}

// Loads the same screen as RestartGame, but without the interstitial first.
void StageController::NextGame() {
    Time::SetTimeScale(1.0f);
    if (auto& f = RunSeams::Get().loadScreen) f(3);
}

// [SECTION] Helpers ----------------------------------------------------------------------------------------

void StageController::SetText(const Ref<Text>& text, std::string& mirror, std::string value) {
    // The mirror is written even without a widget, so the shown text can be read in runs that have
    // no UI.
    mirror = std::move(value);
    SetUiText(text, mirror);
}

void StageController::ShowObject(const Ref<GameObject>& obj, bool show) {
    if (obj) obj->SetActive(show);
}

void StageController::AppendDiaAlert(const std::string& line) {
    // Lines add up: a clear of a dungeon that is too low shows both the diamond notice and the
    // kill notice, a failure only the latter.
    diaAlertString += line;
    SetUiText(diaAlertText, diaAlertString);
}
