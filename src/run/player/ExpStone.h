#pragma once
// An experience stone. A dropped stone first jumps 2 units away from the player (0.4 s), then homes in at
// 12 units per second and is collected within 0.3 units. A resting stone (isStop) stays put until the
// player touches it or MoveToPlayer is called. Collecting grants `exp` through PlayerController::GetExp and
// removes the stone.
//
// Monsters drop one where they die: ExpStone::Drop(position). Monster zones place resting ones:
// ExpStone::Drop(position, true).

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

class ExpStone : public Component {
public:
    float exp = 5;         // experience granted (template value)
    bool isMoving = false;  // homing towards the player
    bool isStop = false;    // resting: waits to be touched

    void SetExp(float xp) { exp = xp; }
    // Grants `exp` and removes the stone; a second call does nothing.
    void GetExp();
    // Starts homing at once (a resting stone too).
    void MoveToPlayer();

    // Places a stone made from the current template at `position` (under `parent` when given) and sets its
    // isStop. The stone of a moving drop starts its jump on its first frame. Returns the stone, or null
    // when the template builds none. Main thread; allowed whenever objects may be created.
    static ExpStone* Drop(Vector2 position, bool isStop = false, Transform* parent = nullptr);
    // The template Drop uses: by default a small sprite with a trigger circle and an ExpStone whose exp comes
    // from data/run.json. A screen may set its own (ItemSelectManager's expStone); an empty prefab restores
    // the default.
    static void SetTemplate(Prefab prefab);
    static const Prefab& Template();
    static Prefab MakeTemplate();

    void Start() override;
    void FixedUpdate() override;
    void OnTriggerEnter2D(Collider2D& other) override;

private:
    bool collected_ = false;
};
