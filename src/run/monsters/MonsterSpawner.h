#pragma once
// A monster spawner of the map: a box on the spawner layer guarded by one strong elite, or, for a Boss
// spawner, the place a scripted boss comes from. Creating a copy of a spawner template makes its monster at
// once (the elite for Eazy, Normal and Hard; the boss for Boss). An elite is a map monster one step up
// (Eazy the map set's monster 1, Normal 2, Hard 3), scaled from the run's strength, dormant until hit or
// approached, held near its spawner by EleteMovement and firing three bullet patterns (BasicBossPattern);
// its death leaves a reward box, moves the run clock 10 s on and removes the spawner 2 s later.
//
// The boss stage makes the stage boss from a copy with isRealBoss (AsRealBoss), moves it into place and
// calls isBossSet: that boss's death then completes the run instead of leaving a box.
//
// The spawner's monster is kept at the scene root (monsters are roots); MoveTo carries it along when the
// spawner moves, and the spawner takes it away when it goes.

#include "run/monsters/SpawnDifficult.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/MathTypes.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"

class BoxCollider2D;
class Monster;

class MonsterSpawner : public Component {
public:
    bool isRealBoss = false;  // this copy makes the stage boss
    SpawnDifficult difficult = SpawnDifficult::Normal;
    // Boss spawner: the boss template (bossTemplate) and, once made, the boss; otherwise the elite it made.
    Ref<Monster> bossMonster;
    Prefab bossTemplate;
    Ref<GameObject> bossPoint;   // where a Boss spawner places its boss (a child; the spawner itself if none)
    Prefab rewardObject;         // the box its monster leaves
    Ref<BoxCollider2D> colider;  // its own box: the spawner's area
    unsigned eliteMat = 0xffd27a;  // the elite's look: a tint over its colours
    int layer = 0;               // mask of the spawner layer
    // Beyond the editor values: the elite's kind when it is not a map monster (a spitter nest, a healer
    // camp); empty takes the map set's monster of the grade.
    Prefab eliteTemplate;

    // Creates and configures the elite (non-Boss spawners, at creation).
    void SpawnMonster();
    // Creates the boss at `pos`'s position (Boss spawners, at creation).
    void SpawnBossMonster(GameObject* pos);
    // Turns the spawner's monster into the stage boss (see the header comment).
    void isBossSet();
    // Bodies on the spawner layer inside this spawner's box, itself included.
    int CheckOtherSpawner() const;
    SpawnDifficult GetDifficult() const { return difficult; }
    // Removes the spawner with its monster now.
    void RemoveSpawnerImmediately();
    Routine RemoveSpawnerDelay();

    // Death handlers of its monster.
    void RandomReward(GameObject& pos);
    void ClearDungeon(GameObject& pos);
    void ClearBoss(GameObject& s);

    // Moves the spawner to world `p`, its monster by the same step.
    void MoveTo(Vector2 p);
    // The elite's strength figure for run strength `dungeonDPS`, the map's maxScore and grade index a:
    // b = dungeonDPS + maxScore / 5; SetDifficult((0.5a + 1.5) x 2b x 10), defence 2b / 700 x a.
    static float EliteStrength(float dungeonDPS, float maxScore, int a);

    // A copy of `spawner` that makes the stage boss (isRealBoss set before its monster is made).
    static Prefab AsRealBoss(const Prefab& spawner);
    // A spawner template of grade `d`; `elite` overrides the guard, `boss` is the Boss spawner's boss.
    static Prefab MakeTemplate(SpawnDifficult d, Prefab elite = {}, Prefab boss = {});

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void LeaveBox(Vector2 at, int drops);
    bool removing_ = false;
};
