#pragma once
// A coin worth 10 gold. It jumps out like a JumpObject and 1.5 s later homes in on the player at 20 units per
// second; touching it, even mid-jump, pays 10 gold at once (GameController::GetMoney, saved) and removes it.

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/MathTypes.h"
#include "platform/core/Routine.h"
#include "platform/tween/Sequence.h"

class CoinMagnet : public Component {
public:
    static constexpr float value = 10;  // gold per coin

    float magnetRadius = 3.0f;  // carried; no behaviour reads it
    float jumpRadius = 1.5f;    // largest random offset of the jump, per axis
    bool moveForPlayer = false;

    Sequence mySequence;  // the running jump

    void JumpCoin();
    void SetMove();
    // Pays the coin and removes it; a second call does nothing. Touching the player calls it.
    void Collect();

    // A coin as reward boxes drop it: picture, a trigger circle on the pickup layer, the values of
    // data/run.json.
    static Prefab MakeTemplate();

    void Start() override;
    void Update() override;
    void OnTriggerEnter2D(Collider2D& other) override;

private:
    bool collected_ = false;
};
