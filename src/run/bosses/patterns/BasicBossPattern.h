#pragma once
// The firing scheduler of a zone elite: three pattern numbers drawn at creation (repeats allowed), fired in
// turn while the player stays within the elite's hold radius, with a pause after each of 3 + the pattern's
// whole nominal seconds - 0.5 per step of the zone's difficulty. It starts on the elite's first hit
// (AttackStart on GetDamaged) and stops when the elite goes dormant again (led back to its spawner); the next
// hit starts it again from the first pattern.
//
// A plain object owned by the elite's event handler (one per elite); its routine runs on CoroutineHelper and
// reaches the elite only through a Ref.

#include "platform/core/Object.h"
#include "platform/core/Routine.h"

#include <memory>
#include <vector>

class Monster;

class BasicBossPattern : public std::enable_shared_from_this<BasicBossPattern> {
public:
    std::vector<int> skillData;  // the chosen pattern numbers
    Ref<Monster> mon;            // the elite
    int skillNum = 3;            // how many patterns it holds
    int difficult = 0;           // the zone's difficulty (Eazy 0, Normal 1, Hard 2)
    bool isStart = false;        // its firing routine is running

    // skillNum = 3, mon = m, then GetSkill.
    void Initialize(Monster& m);
    // Appends skillNum random pattern numbers 0..6.
    void GetSkill();
    // Starts StartShooting unless it runs.
    void AttackStart();
    Routine StartShooting();

    // The pause after a pattern of nominal length `shootTime`, seconds.
    static float PauseAfter(float shootTime, int difficult);
};
