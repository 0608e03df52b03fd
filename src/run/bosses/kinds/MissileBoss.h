#pragma once
// The boss of the ice cave, the one that uses both attack mechanisms of BossMonster:
// - the chain FirstSkill (a downward fan while it swings from side to side) -> SecondSkill (a bullet pattern
//   while it spins) -> ThirdSkill (a random reposition, then a random attack or FirstSkill again);
// - the animation-driven skills chosen by Attacking: 1 a barrage of missiles that hang in the air and then
//   launch, 2 one heavy projectile, 3 released minions, 4 (phase 3 only) a stepped row of timed bombs. The
//   minion weight grows the longer no minions came.
// Phases make the skills larger and faster. Both mechanisms start on the first frame (Attacking) and 1 s
// later (FirstSkill); after the pattern of SecondSkill the chain goes on into ThirdSkill.
//
// Plain coordinates are arena coordinates (BossMonster::Arena).

#include "run/bosses/BossMonster.h"

#include <array>
#include <vector>

class Arrow;

class MissileBoss : public BossMonster {
public:
    std::vector<Ref<Arrow>> skill1Arrows;  // the missiles of the current barrage
    Prefab SkillObject1;                   // one barrage missile
    Prefab SkillObject2;                   // the heavy projectile
    Prefab SkillObject4;                   // one projectile of the stepped row
    std::array<Prefab, 4> Monsters;        // minions (entry 3 is never chosen)
    float spawnMobGage = 0;                // grows 0.03 a draw; 0 when minions come
    int tt = 1;                            // bullet pattern of SecondShoot

    Routine Attacking();
    Routine SkillAttack1Go() override;
    void SkillAttack2() override;
    void SkillAttack3() override;
    Routine SkillAttack4Go() override;

    void FirstSkill() override;
    void SecondSkill();
    void ThirdSkill();
    void RandomPattern();
    // tt = num, then SecondSkill (a developer hook for trying patterns).
    void Testing(int num);

    Routine FirstShoot();
    Routine SecondShoot();
    Routine ThirdShoot();

    // What Attacking chooses for a draw `r` with gauge `g` in phase `c`: 1 to 4, or 0 for no skill (r = 1).
    static int ChooseSkill(float r, float g, int c);
    // The barrage's missile count n and spacing k for phase c are drawn in SkillAttack1Go; k for a given n.
    static float BarrageSpacing(int n);

protected:
    void FirstFrameStep() override;
};
