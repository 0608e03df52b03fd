/*
 * Turns a pattern number into a fresh pattern object and supplies shots, either from the pool or
 * copied from a given prefab. All of it is static and works without a manager; the instance adds
 * only basicArrow. Because each call builds a new object, bosses that fire at the same time share
 * no pattern state.
 */
#include "run/bosses/patterns/ArrowPatternManager.h"

#include "run/bosses/Arrow.h"
#include "run/bosses/patterns/AllAroundPattern.h"
#include "run/bosses/patterns/BasicPattern.h"
#include "run/bosses/patterns/ConePattern.h"
#include "run/bosses/patterns/CrossPattern.h"
#include "run/bosses/patterns/MuchineGunPattern.h"
#include "run/bosses/patterns/PatternEnum.h"
#include "run/bosses/patterns/RandomSpreadBoom.h"
#include "run/bosses/patterns/Rotate360Pattern.h"
#include "run/bosses/patterns/ShotGunPattern.h"
#include "platform/core/ObjectPool.h"
#include "platform/core/Random.h"

void ArrowPatternManager::Awake() { instance = this; }

void ArrowPatternManager::OnDestroy() {
    // If a newer manager has taken over, the older one must not clear its entry.
    if (instance == this) instance.Reset();
}

Arrow* ArrowPatternManager::InstantArrow(Vector2 pos) {
    GameObject* o = ObjectPool::Get("BossFire", pos, 0.0f);
    // Also null when the object has no Arrow, so callers must test the result.
    return o ? o->GetComponent<Arrow>() : nullptr;
}

Arrow* ArrowPatternManager::InstantArrow(const Prefab& arrow, Vector2 pos) {
    if (!arrow) return nullptr;
    GameObject* o = GameObject::Instantiate(arrow, pos, nullptr, 0.0f);
    return o ? o->GetComponent<Arrow>() : nullptr;
}

std::shared_ptr<IShootBasic> ArrowPatternManager::GetPattern(int num) {
    std::shared_ptr<BasicPattern> p;
    switch (static_cast<PatternEnum>(num)) {
    case PatternEnum::RandomSpreadBoom: p = std::make_shared<RandomSpreadBoom>(); break;
    case PatternEnum::Rotate360Pattern: p = std::make_shared<Rotate360Pattern>(); break;
    case PatternEnum::ConePattern: p = std::make_shared<ConePattern>(); break;
    case PatternEnum::ShotGunPattern: p = std::make_shared<ShotGunPattern>(); break;
    case PatternEnum::CrossPattern: p = std::make_shared<CrossPattern>(); break;
    case PatternEnum::AllAroundPattern: p = std::make_shared<AllAroundPattern>(); break;
    case PatternEnum::MuchineGunPattern: p = std::make_shared<MuchineGunPattern>(); break;
    default: p = std::make_shared<BasicPattern>(); break;
    }
    // Only a default: a caller may call SetArrow again before Shoot, as MissileBoss does.
    p->SetArrow(instance ? instance->basicArrow : Prefab{});
    return p;
}

// The upper bound is exclusive.
int ArrowPatternManager::GetRandomPatternNumber() { return Random::Range(0, 7); }
