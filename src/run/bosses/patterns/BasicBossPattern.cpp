/*
 * Gives an elite monster a fixed list of random patterns and fires them in turn while the player
 * is within its radius. Initialize must fill the list before AttackStart launches the routine, and
 * isStart keeps a second routine from starting until the monster sleeps.
 */
#include "run/bosses/patterns/BasicBossPattern.h"

#include "run/bosses/patterns/ArrowPatternManager.h"
#include "run/bosses/patterns/IShootBasic.h"
#include "run/monsters/BasicMovement.h"
#include "run/monsters/Monster.h"
#include "platform/core/Random.h"
#include "run/player/PlayerController.h"
#include "shell/CoroutineHelper.h"

#include <cmath>

void BasicBossPattern::Initialize(Monster& m) {
    skillNum = 3;
    mon = &m;
    GetSkill();
}

void BasicBossPattern::GetSkill() {
    for (int i = 0; i < skillNum; ++i) skillData.push_back(ArrowPatternManager::GetRandomPatternNumber());
}

void BasicBossPattern::AttackStart() {
    if (isStart) return;
    // The routine holds the scheduler alive while it runs; it starts at once and sets isStart.
    struct Hold {
        static Routine Run(std::shared_ptr<BasicBossPattern> self) { co_await self->StartShooting(); }
    };
    // shared_from_this requires that a shared_ptr already owns this object.
    CoroutineHelper::Run(Hold::Run(shared_from_this()));
}

float BasicBossPattern::PauseAfter(float shootTime, int difficult) {
    // A shoot time of 1.8 at difficulty 2 gives 3 + 1 - 1 = 3 s.
    return 3.0f + std::trunc(shootTime) - 0.5f * static_cast<float>(difficult);
}

Routine BasicBossPattern::StartShooting() {
    isStart = true;
    int n = 0;
    for (;;) {
        Monster* m = mon.Get();
        if (!m) co_return;  // isStart stays true: the elite is gone
        const float radius = m->movement ? m->movement->radius : 0.0f;
        const Vector2 d = PlayerController::Position() - m->transform().position();
        if (PlayerController::instance && d.magnitude() <= radius && skillNum > 0 && !skillData.empty()) {
            // n grows only after a shot, so waiting out of range skips no pattern.
            const size_t pick = static_cast<size_t>(n % skillNum) % skillData.size();
            auto p = ArrowPatternManager::GetPattern(skillData[pick]);
            p->SetMonster(m);
            p->Shoot();
            co_await WaitForSeconds(PauseAfter(p->GetShootTime(), difficult));
            ++n;
        } else {
            co_await WaitForSeconds(0.1f);
        }
        // Looked up again because the monster may have died during the wait.
        if (Monster* after = mon.Get(); after && after->isSleeping) {
            // Lets AttackStart launch a new routine when the monster wakes.
            isStart = false;
            co_return;
        }
    }
}
