#pragma once
// The calls monsters make into parts of the game that are built separately: the simple-mode option, the
// monster-hit sound, the experience stone, the enemy projectile's set-up and the reward box's drop count.
// Each is a plain std::function with a harmless default, so monsters play headless and in tests with none
// connected; the part that owns the real thing sets the function when it starts and Reset puts the defaults
// back. Floating damage numbers go through RunSeams::FloatingText.
//
// Main thread only. A hook must not throw (Monster::GetDamage would swallow it, but the rest of that hit
// would be lost).

#include "platform/core/MathTypes.h"

#include <functional>

class GameObject;
class Monster;

struct MonsterSeams {
    // GameController::IsSimpleMode: true hides damage numbers. Default: false.
    std::function<bool()> isSimpleMode;
    // AudioController::PlayOnceMonsterHit. Default: nothing.
    std::function<void()> playMonsterHit;
    // Places one experience stone where a monster died. Default: ExpStone::Drop(position).
    std::function<void(Vector2 position)> dropExpStone;
    // Sets up one enemy shot just taken from the pool under "EnemyFire" at the shooter: its damage = the
    // shooter's damage, turned towards the player, its picture = the shooter's arrowImage, and counts it.
    // Default: exactly that, on the shot's Arrow.
    std::function<void(GameObject& shot, Monster& shooter)> aimEnemyShot;
    // Sets itemDropNum of a reward box just made from AroundSpawner::rewardObject. Default: RewardBox::SetReward.
    std::function<void(GameObject& box, int itemDropNum)> setRewardDropNum;

    // The process-wide hooks.
    static MonsterSeams& Get();
    // Every hook back to its default (screen teardown, tests).
    static void Reset();

    // Calls with the defaults filled in, so call sites need no test.
    static bool IsSimpleMode();
    static void PlayMonsterHit();
    static void DropExpStone(Vector2 position);
};
