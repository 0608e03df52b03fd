#pragma once
// Chain lightning. The object the electric rune makes (`first` true) strikes from the character: the first
// monster within `radius` of it, then from each struck monster the next one found by a circle of 5 units
// cast 2 units upwards, up to `count` monsters, never the same one twice in a chain. Damage runs from the
// far end of the chain back to the first monster: damagePer (at least 0.3) x GetSkillDPS() for the first,
// falling by a factor 0.9 a link and never below 0.3, without knock-back. Each link is drawn by a copy of the
// `thunder` template (its `first` false) whose bolt fires once between the two points.
//
// Monsters already in the chain are left out of the searches below them, as if their colliders were off
// for the rest of the chain; nothing else about them changes.

#include "platform/core/GameObject.h"
#include "platform/core/MathTypes.h"
#include "platform/core/Object.h"
#include "run/runitems/skills/SkillBase.h"

#include <vector>

class LightningBolt;
class Monster;

class Thunder : public SkillBase {
public:
    static constexpr float kLinkRadius = 5.0f;    // search circle of the links after the first
    static constexpr float kLinkDistance = 2.0f;  // how far that circle is cast upwards
    static constexpr float kMinFactor = 0.3f;     // the smallest damage factor of a link
    static constexpr float kFalloff = 0.9f;       // the factor's fall per link

    Ref<LightningBolt> bolt;  // the drawn bolt; found on the object when not set
    Prefab thunder;           // template of one drawn link
    int count = 1;            // the most monsters the chain strikes
    bool first = true;        // this object starts a chain (false on the drawn links)
    int sound = -1;           // run sound played when the chain starts

    // Monsters struck by this object's chain, first link first (tests, the report).
    std::vector<Ref<Monster>> struck;

    // One link from `start`: see the header comment. `dddd` is the damage factor of this link.
    void Spark(Vector2 start, int count, float radius, float distance, float dddd);
    // The bolt's end points, then fires it once; this copy starts no chain of its own.
    void SetPosition(Vector2 start, Vector2 target);
    // Removes the object.
    void Delete();

    void StartUp() override;
    void Start() override;

private:
    std::vector<Monster*> chain_;  // the monsters of the chain being struck
};
