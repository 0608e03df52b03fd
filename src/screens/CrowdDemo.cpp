#include "screens/CrowdDemo.h"

#include "run/monsters/BasicMovement.h"
#include "run/monsters/Monster.h"
#include "run/monsters/MonsterTemplates.h"
#include "platform/core/GameObject.h"
#include "platform/core/ObjectPool.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/ui/Joystick.h"
#include "run/player/PlayerArrow.h"
#include "run/player/PlayerController.h"
#include "shell/CoroutineHelper.h"
#include "run/RunTuning.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace {
// The surround spawner's pace at the top difficulty (1.5 + 0.15 x 10).
constexpr float kChaseSpeed = 3.0f;
// Room each monster gets in the starting disc, square units: a little more than a packed crowd needs, so
// that it closes in during the first seconds.
constexpr float kAreaPerMonster = 0.8f;
constexpr float kInnerRadius = 3.0f;
constexpr float kToughness = 1e9f;
}  // namespace

CrowdDemo* CrowdDemo::Build(const CrowdDemoOptions& options) {
    GameObject* host = GameObject::Create("CrowdDemo");
    auto* demo = host->AddComponent<CrowdDemo>();
    demo->options_ = options;
    demo->monsterCount = std::max(0, options.monsters);
    demo->arrowTarget = static_cast<int>(std::lround(static_cast<float>(demo->monsterCount) * options.arrowsPerMonster));
    return demo;
}

void CrowdDemo::Start() {
    // Here rather than in Build: a screen being built wakes its objects only when it is done, and their
    // creation steps would undo what is set on them below.
    CoroutineHelper::Initializer();  // monsters' movement holds run there
    PlayerArrow::RegisterPool();
    MonsterTemplates::RegisterPool();

    GameObject* hero = GameObject::Instantiate(PlayerController::MakeTemplate(), options_.centre);
    auto* p = hero->GetComponent<PlayerController>();
    p->attacking = false;  // the demo fires for it
    p->superArmor = true;
    player = p;

    const auto kinds = MonsterTemplates::MonstersOf(0);
    const int n = monsterCount;
    const float outer = kInnerRadius + std::sqrt(static_cast<float>(n) * kAreaPerMonster / Mathf::PI);
    for (int i = 0; i < n; ++i) {
        // A filled disc around the character: golden-angle spiral, even density.
        const float a = 2.399963f * static_cast<float>(i);
        const float r = kInnerRadius + (outer - kInnerRadius) * std::sqrt((static_cast<float>(i) + 0.5f) / static_cast<float>(n));
        const Vector2 at = options_.centre + Vector2(std::cos(a), std::sin(a)) * r;
        Monster* m = MonsterTemplates::Spawn(kinds[static_cast<size_t>(i) % kinds.size()], at);
        if (!m) continue;
        m->isSleeping = false;
        m->nonDisabled = true;
        m->isKnuckBack = false;  // the storm would hold the crowd off; pressing on the character is its worst case
        m->arrow = {};           // the crowd presses in: the demo has no enemy fire to shoot with
        m->SetHealth(kToughness);
        m->SetMovement(std::make_shared<BasicMovement>());
        m->movement->speed = kChaseSpeed;
    }
}

void CrowdDemo::Update() {
    PlayerController* p = player.Get();
    if (!p) return;
    // The override below replaces every joystick's direction, so the stick's own touch and the keys are read.
    Vector2 steer = joystick ? joystick->TouchDirection() : Vector2::zero();
    if (steer.sqrMagnitude() < 0.01f) steer = Input::MoveAxis();
    if (steer.sqrMagnitude() < 0.01f) {
        // One second of walking in every three, along a figure eight: the character outruns the crowd, so it
        // stops and lets the crowd close in, then pushes its way out.
        const float t = static_cast<float>(Time::time());
        const bool walking = options_.wander && std::fmod(t, 3.0f) < 1.0f;
        steer = walking ? Vector2(std::cos(t * 0.3f), std::sin(t * 0.6f)) : Vector2::zero();
    }
    Joystick::SetOverride(steer);

    // Arrows that ended their flight went back to the pool; fire new ones in their place.
    std::erase_if(arrows_, [](const Ref<GameObject>& a) { return !a || !a->activeInHierarchy(); });
    const float range = RunTuning::Get().arrowMaxRange;
    if (firstVolley_) {
        // The first volley spreads along the arrows' range, as a storm that has been going for a while.
        firstVolley_ = false;
        for (int i = 0; i < arrowTarget; ++i) Fire(range * static_cast<float>(i) / static_cast<float>(std::max(1, arrowTarget)));
    }
    while (static_cast<int>(arrows_.size()) < arrowTarget) Fire(0.0f);
}

void CrowdDemo::Fire(float along) {
    const float angle = Random::Range(0.0f, 360.0f);
    GameObject* shot = ObjectPool::Get("PlayerArrow", PlayerController::Position(), angle);
    if (!shot) return;
    shot->transform().SetRotation(angle);  // the arrow aims at the character's target when handed out
    shot->transform().SetPosition(PlayerController::Position() + shot->transform().up() * along);
    if (auto* a = shot->GetComponent<PlayerArrow>()) a->isPenetration = true;
    arrows_.emplace_back(shot);
}

void CrowdDemo::OnDestroy() { Joystick::SetOverride(std::nullopt); }
