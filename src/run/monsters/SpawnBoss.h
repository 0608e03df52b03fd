#pragma once
// A boss that hides behind its brood: 1 s after it is made (FirstSkill) it releases spawnCount minions,
// twists and shrinks away where it stands (and, from phase 2 on, lets `currentPhase` extra minions out as
// well, which do not count); when the last counted minion dies it reappears at a random point of its arena
// and fires a three-armed spiral; then it hides again. While hidden, hits through "Bullet" contacts are
// ignored (superArmor). Its death clears the monsters of its arena (bosses and elites excepted), then dies
// as a boss.
//
// Met on the map (a Boss spawner of the zones, "Brood"): its arena is its spawner's spot, and its death
// leaves the spawner's big reward box. A counted minion removed for being far away is never counted as
// dead, so its boss then stays hidden for good (as designed).
//
// The minions are map monsters built on their own with their template's health (see BossTemplates); the
// design leaves their movement open: ours walk at the player.

#include "run/bosses/BossMonster.h"

class SpawnBoss : public BossMonster {
public:
    int spawnCount = 6;   // counted minions a cycle
    Prefab spawnMob;      // the counted minion
    Prefab hiddenMob;     // the extra minion of phase 2 on
    int mobCount = 0;     // counted minions of this cycle still alive
    bool superArmor = false;  // hidden
    float scale = 1.0f;   // its x scale before it hid

    void FirstSkill() override;
    void MoveRandom();
    void SecondSkill();
    void CheckAllMonsterDie(GameObject& t);
    void Die() override;

    void OnTriggerEnter2D(Collider2D& other) override;

private:
    Routine SecondShoot();
    Monster* Release(const Prefab& kind);
    void SetTwist(float v);
    float Twist() const;
};
