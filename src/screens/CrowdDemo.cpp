#include "screens/CrowdDemo.h"

#include "monsters/BasicMovement.h"
#include "monsters/Monster.h"
#include "monsters/MonsterTemplates.h"
#include "platform/core/GameObject.h"
#include "platform/core/ObjectPool.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/ui/Joystick.h"
#include "player/PlayerArrow.h"
#include "player/PlayerController.h"
#include "shell/CoroutineHelper.h"
#include "shell/RunTuning.h"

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
    CoroutineHelper::Initializer();  // knock-back holds run there
    PlayerArrow::RegisterPool();
    MonsterTemplates::RegisterPool();

    GameObject* hero = GameObject::Instantiate(PlayerController::MakeTemplate(), options.centre);
    auto* p = hero->GetComponent<PlayerController>();
    p->attacking = false;  // the demo fires for it
    p->superArmor = true;

    const auto kinds = MonsterTemplates::MonstersOf(0);
    const int n = std::max(0, options.monsters);
    const float outer = kInnerRadius + std::sqrt(static_cast<float>(n) * kAreaPerMonster / Mathf::PI);
    for (int i = 0; i < n; ++i) {
        // A filled disc around the character: golden-angle spiral, even density.
        const float a = 2.399963f * static_cast<float>(i);
        const float r = kInnerRadius + (outer - kInnerRadius) * std::sqrt((static_cast<float>(i) + 0.5f) / static_cast<float>(n));
        const Vector2 at = options.centre + Vector2(std::cos(a), std::sin(a)) * r;
        Monster* m = MonsterTemplates::Spawn(kinds[static_cast<size_t>(i) % kinds.size()], at);
        if (!m) continue;
        m->isSleeping = false;
        m->nonDisabled = true;
        m->SetHealth(kToughness);
        m->SetMovement(std::make_shared<BasicMovement>());
        m->movement->speed = kChaseSpeed;
    }

    GameObject* host = GameObject::Create("CrowdDemo");
    auto* demo = host->AddComponent<CrowdDemo>();
    demo->player = p;
    demo->monsterCount = n;
    demo->arrowTarget = static_cast<int>(std::lround(static_cast<float>(n) * options.arrowsPerMonster));
    demo->wander_ = options.wander;
    return demo;
}

void CrowdDemo::Update() {
    PlayerController* p = player.Get();
    if (!p) return;
    Vector2 steer = joystick ? joystick->Direction() : Vector2::zero();
    if (steer.sqrMagnitude() < 0.01f) {
        if (wander_) {
            const float t = static_cast<float>(Time::time());
            steer = Vector2(std::cos(t * 0.3f), std::sin(t * 0.6f)) * 0.5f;
        } else {
            steer = Vector2::zero();
        }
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
