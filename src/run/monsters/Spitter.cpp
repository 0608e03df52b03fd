/*
 * Keeps a nest spitting out pooled monsters at a steady pace. FirstFrameStep starts the Spitting
 * loop, which calls Attack after each wait, and SpawnAttack takes monsters from the pool until the
 * count or the limit is reached. The list of spat monsters is shared by all nests, so the limit
 * holds for them together.
 */
#include "run/monsters/Spitter.h"

#include "run/monsters/BasicMovement.h"
#include "run/monsters/ZoneTuning.h"
#include "platform/core/ObjectPool.h"
#include "platform/core/Random.h"
#include "platform/render/Material.h"
#include "platform/tween/TweenShortcuts.h"
#include "run/player/PlayerController.h"
#include "run/StageController.h"

#include <vector>

namespace {
std::vector<Ref<Monster>>& Spat() {
    static std::vector<Ref<Monster>> spat;
    return spat;
}
}  // namespace

// Drops the gone, dead and inactive entries before counting. SpawnAttack calls it right before
// each pool request, so a monster lying inactive in the pool is off the list before it can be
// handed out and listed again.
int Spitter::Alive() {
    auto& v = Spat();
    std::erase_if(v, [](const Ref<Monster>& m) { return !m || m->isDie || !m->gameObject()->activeInHierarchy(); });
    return static_cast<int>(v.size());
}

void Spitter::FirstFrameStep() {
    Monster::FirstFrameStep();
    StartCoroutine(Spitting());
}

Routine Spitter::Spitting() {
    for (;;) {
        // Waiting comes first, so a new nest spits nothing for one interval. An interval of 0 or
        // less becomes 1 s.
        co_await WaitForSeconds(attackSpeed > 0 ? attackSpeed : 1.0f);
        if (!isDie) Attack();
    }
}

void Spitter::Attack() { SpawnAttack(Random::Range(1, 3)); }

void Spitter::SpawnAttack(int count) {
    const int limit = ZoneTuning::Get().spitLimit;
    const Vector2 at = transform().position();
    for (int i = 0; i < count; ++i) {
        // Tested for each monster: with a limit of 10 and 9 alive, a count of 2 yields one.
        if (Alive() >= limit) break;
        GameObject* o = ObjectPool::Get("Monster", at);
        Monster* m = o ? o->GetComponent<Monster>() : nullptr;
        if (!m) break;
        // Both draws run from -2 to 1 and are subtracted, so the landing spot is shifted by -1 to
        // 2 on each axis.
        const int a = Random::Range(-2, 2);
        const int c = Random::Range(-2, 2);
        DOLocalMove(o->transform(), {at.x - static_cast<float>(a), at.y - static_cast<float>(c)}, 1.0f);
        m->SetHealth(static_cast<float>(Random::Range(maxHealth, 2 * maxHealth)));
        m->isSleeping = false;
        m->SetMovement(std::make_shared<BasicMovement>());
        const int difficulty = StageController::instance ? StageController::instance->difficulty : 1;
        m->movement->speed = 1.5f + 0.15f * static_cast<float>(difficulty);
        Spat().emplace_back(m);
    }
    if (Material* mat = OwnMaterial()) mat->FadeFloat(Material::kHitBlend, 1.0f, 0.0f, 0.5f);
}

void Spitter::Die() {
    // Raised before isDie is set, so listeners meet a monster not yet marked dead.
    if (PlayerController* p = PlayerController::instance.Get()) p->onKill.Invoke(*this);
    isDie = true;
    DieImediate();
}
