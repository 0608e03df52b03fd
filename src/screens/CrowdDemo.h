#pragma once
// A crowd of the game's own monsters chasing the character while a storm of its arrows flies out through
// them: what the sandbox shows with --crowd N, and what the Crowd benchmarks measure, built the same way.
//
// The monsters are the first dungeon's five kinds from the pool, each with a BasicMovement at the surround
// spawner's top pace, too tough to die, never knocked back (the storm would hold them off, and a crowd
// pressing on the character is the hardest case) and exempt from removal for distance (a crowd of
// thousands is far larger than the removal box), so their number holds. The character is the run's template, invulnerable,
// its own attack loop off; the demo fires for it instead, keeping `arrowsPerMonster` x N piercing arrows
// from the pool in flight in every direction. When nobody steers, the character walks a figure eight, a
// second in every three, so that the crowd closes in and the character pushes through it. Everything draws
// from the game's Random: a seed gives the same crowd.

#include "platform/core/Component.h"
#include "platform/core/MathTypes.h"
#include "platform/core/Object.h"

#include <vector>

class GameObject;
class Joystick;
class PlayerController;

struct CrowdDemoOptions {
    int monsters = 1000;
    float arrowsPerMonster = 0.3f;
    Vector2 centre;
    bool wander = true;  // walk the figure eight while nobody steers
};

class CrowdDemo : public Component {
public:
    // The demo's driver in the scene being built or shown; the character and the crowd appear when it
    // starts (the next frame). Needs the catalogue for the character's statistics, as a run does.
    static CrowdDemo* Build(const CrowdDemoOptions& options);

    Ref<PlayerController> player;  // once started
    Ref<Joystick> joystick;  // optional: steers the character when pushed
    int monsterCount = 0;
    int arrowTarget = 0;

    // Arrows of the demo in flight now.
    int ArrowsInFlight() const { return static_cast<int>(arrows_.size()); }

    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void Fire(float along);

    CrowdDemoOptions options_;
    bool firstVolley_ = true;
    std::vector<Ref<GameObject>> arrows_;
};
