#include "run/monsters/AroundSpawner.h"

#include "equipment/DataFields.h"
#include "run/monsters/BasicMovement.h"
#include "run/monsters/Monster.h"
#include "run/monsters/MonsterSeams.h"
#include "run/monsters/MonsterTemplates.h"
#include "run/monsters/StraightMovement.h"
#include "platform/core/Assets.h"
#include "platform/core/Log.h"
#include "platform/core/MathTypes.h"
#include "platform/core/Random.h"
#include "run/player/PlayerController.h"
#include "run/StageController.h"

#include <nlohmann/json.hpp>

#include <cmath>

// [SECTION] The run's values ---------------------------------------------------------------------------------

namespace {
constexpr float kTickFloor = 0.03f;
constexpr float kTickClampLow = 0.02f;
constexpr float kTickClampHigh = 2147483648.0f;
constexpr float kRampSeconds = 540.0f;

// What the spawner reads from the run at the moment of spawning. Without a run (a tool, a stray spawner)
// the strength is 0 and the difficulty 1, so nothing divides by zero and monsters still appear.
struct RunNow {
    float dungeonDPS = 0;
    int difficulty = 1;
    float timer = 0;
    const Mapset* mapset = nullptr;
};

RunNow ReadRun() {
    RunNow r;
    if (StageController* stage = StageController::instance.Get()) {
        r.dungeonDPS = stage->dungeonDPS;
        r.difficulty = stage->difficulty;
        r.timer = stage->timer;
        r.mapset = &stage->Map();
    }
    return r;
}

// Side of the box around the player on which a spawn lands: r picks the side's sign, s whether it is a
// left/right or a top/bottom side. The two draws come first, then the position along the side.
void PickBorderPoint(float halfWidth, float halfHeight, float& x, float& y) {
    const float r = Random::value();
    const float s = Random::value();
    if (s < 0.5f) {
        x = r < 0.5f ? halfWidth : -halfWidth;
        y = Random::Range(-halfHeight, halfHeight);
    } else {
        y = r < 0.5f ? halfHeight : -halfHeight;
        x = Random::Range(-halfWidth, halfWidth);
    }
}
}  // namespace

// [SECTION] Set-up ------------------------------------------------------------------------------------------

void AroundSpawner::Initializing() {
    killCount = 0;
    isSpawning = true;
    spawnTick = firstTick;
    StartCoroutine(TimerTick());
    StartCoroutine(TickSpawn());
    StartCoroutine(SpawnPressMobCor());
    StartCoroutine(SpawnUniteMobCor());
}

void AroundSpawner::SetSpawnTime(float time) {
    firstTick = time;
    spawnTick = time;
}

float AroundSpawner::ReadFirstTick(std::string_view json, std::vector<DataProblem>* problems) {
    float tick = 1.0f;
    const auto j = nlohmann::ordered_json::parse(json, nullptr, false);
    if (!j.is_object()) {
        DataFields::Report(problems, kFileName, "(파일 전체)", "JSON 객체가 아닙니다");
        return tick;
    }
    DataFields r(j, kFileName, "(파일 전체)", problems);
    // The interval eases down to the floor over the ramp; one below the floor would rise instead.
    r.Float("firstTick", tick, DataRange{kTickFloor, 60.0, true}, true);
    return tick;
}

Prefab AroundSpawner::MakeTemplate() {
    float tick = 1.0f;
    if (auto text = Assets::ReadText(kFileName))
        tick = ReadFirstTick(*text);
    else
        LogWarn("{} is missing; the spawner starts at {} s", kFileName, tick);
    return Prefab{"AroundSpawner", [tick](GameObject& o) {
                      auto* s = o.AddComponent<AroundSpawner>();
                      s->firstTick = tick;
                      s->spawnTick = tick;
                  }};
}

// [SECTION] The interval ------------------------------------------------------------------------------------

float AroundSpawner::EaseInOutCubic(float x) {
    if (x < 0.5f) return 4.0f * x * x * x;
    const float k = 2.0f - 2.0f * x;
    return 1.0f - k * k * k / 2.0f;
}

float AroundSpawner::IntervalAt(float timer, float first) {
    const float span = first - kTickFloor;
    return Mathf::Clamp(first - EaseInOutCubic(timer / kRampSeconds) * span, kTickClampLow, kTickClampHigh);
}

Routine AroundSpawner::TimerTick() {
    // Deliberately blind to isSpawning: the interval keeps falling after the boss stage stops spawning,
    // because it still sets the reward chance of ordinary monsters that die later.
    while (spawnTick >= kTickFloor) {
        spawnTick = IntervalAt(ReadRun().timer, firstTick);
        co_await WaitForSeconds(1.0f);
    }
}

// [SECTION] Ordinary monsters -------------------------------------------------------------------------------

Routine AroundSpawner::TickSpawn() {
    while (isSpawning) {
        RandomSpawn();
        co_await WaitForSeconds(spawnTick);
    }
}

void AroundSpawner::RandomSpawn() {
    const RunNow run = ReadRun();
    if (!run.mapset || run.mapset->monsters.empty()) {
        if (!warnedNoKinds_) LogWarn("AroundSpawner: the run's map set has no monster kinds; nothing spawns");
        warnedNoKinds_ = true;
        return;
    }
    SpawnMonster(run.mapset->GetRandomMonster());
}

Monster* AroundSpawner::SpawnMonster(const Prefab& mon) {
    if (mobNum > kMobCap) return nullptr;
    PickBorderPoint(12.0f, 17.0f, posX, posY);
    const Vector2 player = PlayerController::Position();
    Monster* m = MonsterTemplates::Spawn(mon, player + Vector2(posX, posY));
    if (!m) return nullptr;
    const RunNow run = ReadRun();
    m->isSleeping = false;
    m->MonsterDie.Add(this, &AroundSpawner::RandomReward);
    m->SetDifficult(run.dungeonDPS);
    m->SetMovement(std::make_shared<BasicMovement>());
    m->movement->speed = static_cast<float>(run.difficulty) * 0.15f + 1.5f;
    m->movement->radius = 0;
    Count(*m);
    return m;
}

void AroundSpawner::RandomReward(GameObject& pos) {
    // The chance follows the interval at the moment of death, not at spawn.
    if (Random::value() >= spawnTick * 0.024f) return;
    if (!rewardObject) return;
    GameObject* box = GameObject::Instantiate(rewardObject, pos.transform().position());
    if (auto& setDropNum = MonsterSeams::Get().setRewardDropNum; box && setDropNum) setDropNum(*box, 1);
}

void AroundSpawner::Count(Monster& m) {
    // Added after any other death handler, so the count changes last.
    m.MonsterDie.Add(this, &AroundSpawner::CountDown);
    m.MonsterDeleted.Add(this, &AroundSpawner::CountDown2);
    ++mobNum;
}

void AroundSpawner::CountDown(GameObject& /*tt*/) {
    --mobNum;
    ++killCount;
}

void AroundSpawner::CountDown2() { --mobNum; }

// [SECTION] Unite wave --------------------------------------------------------------------------------------

Routine AroundSpawner::SpawnUniteMobCor() {
    co_await WaitForSeconds(60.0f);
    while (true) {
        if (!isSpawning) co_return;
        const float a = static_cast<float>(Mathf::Clamp(ReadRun().difficulty, 0, 9));
        co_await WaitForSeconds(Random::Range(13.0f - a, 17.0f - a));
        // A burst: wave i comes only while i is below a fresh draw from 0..difficulty/2, so at difficulty 1
        // no wave ever comes and each further wave is less likely than the one before.
        for (int i = 0;; ++i) {
            const int n = Random::Range(0, ReadRun().difficulty / 2 + 1);
            if (i >= n) break;
            SpawnUniteMob();
        }
    }
}

void AroundSpawner::SpawnUniteMob() {
    const RunNow run = ReadRun();
    if (!run.mapset) return;
    const Prefab& t = run.mapset->GetRandomMonster(0);
    PickBorderPoint(15.0f, 20.0f, posX, posY);
    if (!t) return;
    const Vector2 player = PlayerController::Position();
    const Vector2 c = player + Vector2(posX, posY);
    const Vector2 d = (player - c).normalized();
    for (int i = 0; i < 30; ++i) {
        const float ox = Random::Range(-0.1f, 0.1f);
        const float oy = Random::Range(-0.1f, 0.1f);
        Monster* m = MonsterTemplates::Spawn(t, c + Vector2(ox, oy));
        if (!m) return;
        m->isSleeping = false;
        m->SetDifficult(run.dungeonDPS * 0.5f);
        m->plusRadiusDisabled = m->plusRadiusDisabled + 4.0f;
        m->SetMovement(std::make_shared<StraightMovement>());
        m->movement->speed = 5.0f;
        m->movement->SetMove(d);
        m->movement->radius = 2.0f;
        Count(*m);
    }
}

// [SECTION] Press wave --------------------------------------------------------------------------------------

Routine AroundSpawner::SpawnPressMobCor() {
    while (true) {
        if (!isSpawning) co_return;
        const float a = static_cast<float>(Mathf::Clamp(ReadRun().difficulty, 0, 9));
        co_await WaitForSeconds(Random::Range(80.0f - a, 110.0f - 2.0f * a));
        SpawnPressMob();
    }
}

void AroundSpawner::SpawnPressMob() {
    const RunNow run = ReadRun();
    if (!run.mapset) return;
    const Prefab& t = run.mapset->GetRandomMonster(4);
    if (!t) return;
    const Vector2 player = PlayerController::Position();
    for (int i = 0; i < 100; ++i) {
        // 0.0628 rad apart, not 2 pi / 100: the ring's ends overlap by a hair, as designed.
        const float angle = 0.0628f * static_cast<float>(i);
        const Vector2 at = player + Vector2(19.0f * std::cos(angle), 19.0f * std::sin(angle));
        Monster* m = MonsterTemplates::Spawn(t, at);
        if (!m) return;
        m->SetMovement(std::make_shared<StraightMovement>());
        m->nonDisabled = true;
        m->movement->SetMove((player - at).normalized());
        m->isSleeping = false;
        m->SetDifficult(run.dungeonDPS * 8.0f);
        m->SetHealth(run.dungeonDPS * 40.0f);
        m->movement->speed = 0.4f;
        m->isKnuckBack = false;
        m->SetMass(2.0f);
        m->arrow = Prefab{};
        m->RemoveAfter(25.0f);
    }
}
