#pragma once
// A monster that, instead of shooting, spits out one or two new monsters from the pool "Monster" every
// attackSpeed seconds: each tumbles out to a spot next to it over 1 s with a health of its own health to
// twice that. Its death raises only the player's onKill (no stone, no MonsterDie): whoever made it neither
// counts nor rewards it.
//
// The design leaves the spat monsters' movement open: ours walk at the player like ring monsters. A cap on
// the spat monsters alive at once (data/zones.json "spitter.limit") keeps a forgotten nest from filling the
// map.

#include "run/monsters/Monster.h"

class Spitter : public Monster {
public:
    // SpawnAttack(1 or 2).
    void Attack() override;
    void SpawnAttack(int count) override;
    void Die() override;

    // Spat monsters alive now, over all spitters.
    static int Alive();

protected:
    void FirstFrameStep() override;

private:
    Routine Spitting();
};
