/*
 * Runs a pattern's volleys as a routine and turns each requested shot into a configured
 * projectile. Subclass volleys call the Shot functions, which all go through Take and then only
 * aim the result. SetMonster must come before Shoot, because Take yields null without a shooter.
 */
#include "run/bosses/patterns/BasicPattern.h"

#include "run/bosses/Arrow.h"
#include "run/bosses/patterns/ArrowPatternManager.h"
#include "run/monsters/Monster.h"
#include "shell/CoroutineHelper.h"
#include "run/RunTally.h"

void BasicPattern::SetMonster(Monster* mon) { m = mon; }

void BasicPattern::Shoot() { CoroutineHelper::Run(Hold(shared_from_this())); }

// The self parameter lives in this routine's frame and keeps the pattern alive until Volleys ends,
// since Volleys itself runs on a plain this.
Routine BasicPattern::Hold(std::shared_ptr<BasicPattern> self) { co_await self->Volleys(); }

Routine BasicPattern::Volleys() { co_return; }

Arrow* BasicPattern::Take(float speed, const Vector2* at) {
    Monster* shooter = m.Get();
    if (!shooter) return nullptr;
    Arrow* a = ArrowPatternManager::InstantArrow(at ? *at : shooter->transform().position());
    if (!a) return nullptr;
    a->damage = static_cast<float>(shooter->damage);
    a->arrivalSpeed = speed;
    a->move = true;
    RunTally::CountShot(shooter, a);
    return a;
}

Arrow* BasicPattern::ShotAt(float degrees, float speed) {
    Arrow* a = Take(speed, nullptr);
    if (a) a->SetRotation(degrees);
    return a;
}

Arrow* BasicPattern::ShotAt(float degrees, float speed, Vector2 at) {
    Arrow* a = Take(speed, &at);
    if (a) a->SetRotation(degrees);
    return a;
}

Arrow* BasicPattern::ShotAtPlayer(float offset, float speed) {
    Arrow* a = Take(speed, nullptr);
    if (a) a->TargetSetting(offset);
    return a;
}
