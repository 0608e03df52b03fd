#pragma once
// The parts every scripted boss is built of, for the builders the boss kinds register (BossKinds): a
// kinematic body with a trigger circle on the "Monster" layer (it pushes nobody, so it cannot shove the
// player through the arena wall), its picture "Images/Bosses/<name>", a BossAnimator, and the class with
// the values of its section of bosses.json. A builder calls Add and then gives the class its own parts.

#include "run/bosses/BossMonster.h"
#include "run/bosses/BossTuning.h"
#include "platform/core/GameObject.h"

namespace BossParts {
// Picture, body, trigger, layer and animator of the boss tuned by `b`.
void AddCommon(GameObject& go, const BossTuning::Boss& b);
// The values of `boss` from `b` (its class name from its registration), its shots in the dungeon look
// `look`, its skill sounds.
void Tune(BossMonster& boss, const BossTuning::Boss& b, int look);

// The common parts, then the class T (a BossMonster) tuned by `b`; returns the class.
template <class T>
T* Add(GameObject& go, const BossTuning::Boss& b, int look) {
    AddCommon(go, b);
    T* boss = go.AddComponent<T>();
    Tune(*boss, b, look);
    return boss;
}
}  // namespace BossParts
