#pragma once
// A bullet pattern as its users see it: a short timed volley sequence fired around a shooter. Handed out by
// number by ArrowPatternManager::GetPattern; each object serves one Shoot.

#include "platform/core/GameObject.h"

class Monster;

class IShootBasic {
public:
    virtual ~IShootBasic() = default;
    // Starts the volleys on the shared routine host (CoroutineHelper); the first volley leaves at once. The
    // routine keeps the pattern alive until its last wait.
    virtual void Shoot() = 0;
    // The pattern's nominal length, seconds (what its users wait for).
    virtual float GetShootTime() = 0;
    virtual void SetArrow(const Prefab& arrow) = 0;
    virtual void SetMonster(Monster* m) = 0;
};
