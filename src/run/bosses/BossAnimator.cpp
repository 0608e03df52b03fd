/*
 * Turns raised skill flags into timed attacks of the boss on the same object. SetBool stores a
 * flag; Update picks it up, starts the ring through BossMonster::WindUp, counts down and calls the
 * matching SkillAttack. The flag stays up during the wind-up, and lowering it then does not cancel
 * the attack.
 */
#include "run/bosses/BossAnimator.h"

#include "run/bosses/BossMonster.h"
#include "platform/core/Time.h"

// "Skill3" gives 2; a name outside Skill1 to Skill4 gives -1, which SetBool ignores and GetBool
// reports as false.
int BossAnimator::Index(std::string_view name) {
    if (name.size() == 6 && name.substr(0, 5) == "Skill" && name[5] >= '1' && name[5] <= '4') return name[5] - '1';
    return -1;
}

void BossAnimator::SetBool(std::string_view name, bool value) {
    const int i = Index(name);
    if (i >= 0) flags_[static_cast<size_t>(i)] = value;
}

bool BossAnimator::GetBool(std::string_view name) const {
    const int i = Index(name);
    return i >= 0 && flags_[static_cast<size_t>(i)];
}

void BossAnimator::Update() {
    auto* boss = GetComponent<BossMonster>();
    if (!boss || boss->isDie) return;
    if (playing_ == 0) {
        // When several flags are up, the lowest number goes first.
        for (int i = 0; i < 4; ++i) {
            if (!flags_[static_cast<size_t>(i)]) continue;
            playing_ = i + 1;
            left_ = windUp;
            boss->WindUp(windUp);
            break;
        }
        if (playing_ == 0) return;
    }
    // Also reached in the frame a flag is picked up, so that frame's time counts and a windUp of 0
    // attacks at once.
    left_ -= Time::deltaTime();
    if (left_ > 0) return;
    const int skill = playing_;
    playing_ = 0;
    switch (skill) {
    case 1: boss->SkillAttack1(); break;
    case 2: boss->SkillAttack2(); break;
    case 3: boss->SkillAttack3(); break;
    default: boss->SkillAttack4(); break;
    }
    // The attack lowers its own flag; one that did not (an override) is lowered here so it does not loop.
    flags_[static_cast<size_t>(skill - 1)] = false;
}
