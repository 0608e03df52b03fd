#pragma once
// The boss's animation controller, as far as the fight needs one: it holds the flags "Skill1" to "Skill4"
// and, for each flag that goes up, plays the skill's wind-up (the boss swells and a charging ring closes in
// on it, windUp seconds) and then, at the moment of the attack, calls the boss's SkillAttack of that number.
// One skill plays at a time; a flag raised meanwhile waits its turn.
//
// Lives on the boss's object; found by BossMonster at creation. "ShakeCamera" is not an animation event
// here: the bosses that shake call it themselves.

#include "platform/core/Component.h"

#include <array>
#include <string_view>

class BossMonster;

class BossAnimator : public Component {
public:
    float windUp = 0.6f;  // seconds from a raised flag to the attack

    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;
    // The skill being wound up (1..4), or 0.
    int playing() const { return playing_; }

    void Update() override;

private:
    static int Index(std::string_view name);
    std::array<bool, 4> flags_{};
    int playing_ = 0;
    float left_ = 0;
};
