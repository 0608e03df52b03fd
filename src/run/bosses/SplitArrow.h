#pragma once
// Sits beside an Arrow and makes it burst: when it touches the player, a "Wall" or a "SideWall", fifteen
// fragments (copies of `arrow`) fly out at 0, 24, ..., 336 degrees, 1.5 times as fast as the projectile was,
// with its damage, and the projectile is removed. On the player the projectile's own hit lands as well.
//
// Put it on the object before the Arrow: a contact reaches the components in order, and the Arrow's hit
// ends the object.

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"

class Arrow;
class Collider2D;

class SplitArrow : public Component {
public:
    static constexpr int kFragments = 15;

    Ref<Arrow> myArrow;  // the Arrow on the same object, found on the first frame
    Prefab arrow;        // one fragment

    // One fragment at `rotate` degrees (absolute) flying at `speed`.
    void ShootArrow(float speed, float rotate);
    // The fifteen fragments.
    void Burst();

    void Start() override;
    void OnTriggerEnter2D(Collider2D& other) override;

private:
    bool burst_ = false;
};
