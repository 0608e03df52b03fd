#pragma once
// Object pool keyed by tag. Get(tag, position) activates a free instance of the tag's template, or builds a
// new one when none is free; an instance goes back to its pool when it is disabled. Instances belong to the
// scene they were made in and vanish with it; the pool forgets them then. Handing an instance out again
// invalidates every Ref taken to it before, so a stale target reads as null.

#include "core/GameObject.h"
#include "core/MathTypes.h"

#include <string>
#include <string_view>

class ObjectPool {
public:
    // Sets (or replaces) the template behind `tag`.
    static void Register(std::string tag, Prefab prefab);
    static bool HasTemplate(std::string_view tag);
    // Builds `count` inactive instances ahead of need.
    static void Prewarm(std::string_view tag, int count);
    // An active instance at `position`; null (logged) when the tag has no template.
    static GameObject* Get(std::string_view tag, Vector2 position, float rotation = 0.0f);
    // Free instances waiting for `tag` (tests, the developer panel).
    static int FreeCount(std::string_view tag);
    static int CreatedCount(std::string_view tag);
    // Forgets templates and instances (tests).
    static void Clear();
};
