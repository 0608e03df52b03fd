#pragma once
// A dropped object that jumps out (a spin and a random offset within jumpRadius per axis, 1 s / 1.5 s with
// out-quint easing) and, 1.5 s later, becomes touchable and, if isMoving, homes in on the player at 15 units
// per second. What touching it does belongs to the other behaviours on the object (ItemObject, ...).

#include "platform/core/Component.h"
#include "platform/core/MathTypes.h"
#include "platform/core/Routine.h"
#include "platform/tween/Sequence.h"

class Collider2D;

class JumpObject : public Component {
public:
    float jumpRadius = 1.5f;  // largest random offset of the jump, per axis
    bool isMoving = true;     // homes in after the jump
    bool isFixed = false;     // no spin during the jump
    float rotateVal = 0;      // target rotation of the jump, degrees: -720, or 0 when isFixed
    Collider2D* col = nullptr;  // its trigger shape (same object), disabled until SetMove
    bool moveForPlayer = false;
    Sequence mySequence;  // the running jump

    void JumpCoin();
    void SetMove();

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;
};
