#pragma once
// The common base of the scripted bosses (demon, magician, missile, stone, thunder, and the spawn boss of the
// zones). It turns a Monster into a boss: strength from the run's dungeonDPS at creation, no knock-back, a
// phase that advances as health falls (75 %, 45 %, 15 %) and halves the pause between attacks in phase 3, a
// teleport with a distortion (Fade), one projectile at a given angle and speed (ShootArrow), a four-slot
// skill framework driven by the boss's animation (BossAnimator), and a death that ends the run when it is
// the stage boss.
//
// Coordinates: the attacks are laid out on an arena. Every plain coordinate a boss's script names (a
// teleport target, a drop line, a height) is taken relative to `arenaCenter`: the point where the boss
// stage placed its wall, or, for a boss met in a zone, its spawner. Arena(x, y) converts.
//
// Each boss runs its attack chain from FirstSkill, 1 s after its first frame, until it is removed; its
// routines run on the boss and end with it.

#include "run/monsters/Monster.h"
#include "platform/core/GameObject.h"

#include <string>
#include <vector>

class BossAnimator;

class BossMonster : public Monster {
public:
    // --- Template values ---
    float patternCool = 2.0f;        // seconds between attack routines; halved in phase 3
    float defaulpatternCool = 2.0f;  // patternCool as the template gave it (remembered at creation)
    int currentPhase = 0;            // 0, then 1, 2, 3 as health falls below 75 %, 45 %, 15 %
    float plusSpeed = 0.0f;          // added to projectile speeds and counts by the bosses' scripts
    Ref<BossAnimator> animator;      // found at creation; receives "Skill1" .. "Skill4"
    std::vector<int> skillClip;      // run sound effect numbers of the skills, by skill

    // --- Beyond the editor values ---
    Vector2 arenaCenter;     // plain coordinates are relative to it; its position at creation by default
    bool isStageBoss = false;  // set by the boss stage: its death completes the run
    std::string bossName;    // class name, for reports ("DemonBoss")

    // A world point from a plain arena coordinate.
    Vector2 Arena(Vector2 plain) const { return arenaCenter + plain; }
    Vector2 Arena(float x, float y) const { return Arena(Vector2(x, y)); }
    // The boss's position in arena coordinates.
    Vector2 Local() const;

    // One projectile from the pool "EnemyFire" at the boss, with the boss's damage, flying at `speed` along
    // `rotate` degrees (absolute).
    void ShootArrow(float speed, float rotate);
    // Teleport: distorts and fades out over `Sec` (distortion in half that), moves to arena point `pos`,
    // then distortion back over 1 s and alpha back over `Sec`. The collider stays on throughout.
    void Fade(Vector2 pos, float Sec);
    // Advances the phase after a hit (at most one step a hit).
    virtual void PhaseChange();
    // StageController::CameraShake.
    void ShakeCamera();

    // The skill framework: SkillN raises the animation flag "SkillN"; the animation calls SkillAttackN at the
    // moment of the attack, which starts SkillAttackNGo on the boss and lowers the flag.
    virtual void Skill1();
    virtual void Skill2();
    virtual void Skill3();
    virtual void Skill4();
    virtual void SkillAttack1();
    virtual void SkillAttack2();
    virtual void SkillAttack3();
    virtual void SkillAttack4();
    virtual Routine SkillAttack1Go();
    virtual Routine SkillAttack2Go();
    virtual Routine SkillAttack3Go();
    virtual Routine SkillAttack4Go();

    // The opening attack, called 1 s after the first frame.
    virtual void FirstSkill() {}

    // The visible wind-up of an attack: the boss swells and a charging ring closes in on it over `seconds`.
    void WindUp(float seconds);

    // Death: raises onBossMonsterDie when this is the stage boss, then MonsterDie and the player's onKill,
    // then the fade. No experience stone. Once only.
    void Die() override;

protected:
    void CreationStep() override;
    void FirstFrameStep() override;
    // Plays skill sound `skill` (index into skillClip), when there is one.
    void PlaySkillSound(int skill);
    // A copy of `prefab` (an Arrow template) at world point `at`, turned to `rotate` degrees (NaN keeps the
    // template's heading), under `parent` when given; counted as a shot of this boss. The caller sets its
    // damage. Null when the template builds no Arrow.
    class Arrow* MakeShot(const Prefab& prefab, Vector2 at, float rotate, Transform* parent = nullptr);
    // Material of the boss's sprite (null without one).
    Material* BossMaterial() const { return OwnMaterial(); }

private:
    void SetFlag(const char* name, bool value);
    Ref<GameObject> windRing_;
};
