#pragma once
// Walks straight at the player: every physics step the monster's body is commanded one step of `speed`
// towards the player's current position. Also the base of the elite's and the straight flyer's movement.
//
// Ownership: the monster holds its movement through a shared_ptr, and every running hold (StopMoving) holds
// one too, so a hold that ends after the monster was removed only touches this object, never the monster.
// The movement reaches the monster and its body through Refs, which read null once the monster is gone or
// handed out again by the pool.

#include "run/monsters/IMonsterMovement.h"
#include "platform/core/MathTypes.h"
#include "platform/core/Object.h"

#include <memory>

class Component;
class Monster;
class Rigidbody2D;

class BasicMovement : public IMonsterMovement, public std::enable_shared_from_this<BasicMovement> {
public:
    Vector2 targetPos;     // StraightMovement: direction of flight; elsewhere an aim point nothing reads
    float speed = 0;       // world units per second; written directly by the creator
    float radius = 0;      // hold radius of EleteMovement; unused elsewhere
    Ref<Monster> mon;      // the monster moved
    Ref<Component> spawner;  // the monster's mySpawner at Initializing (a zone spawner, or none)
    bool isMoving = false;
    Ref<Rigidbody2D> rgbd2D;  // the monster's body, moved by position commands

    // Fixed operations.
    void SetMoving(bool mov) final;
    void SetSpeed(float s) final { speed = s; }
    void SetRadius(float r) final { radius = r; }
    // Must be called on a movement owned by a shared_ptr (the hold keeps it alive).
    void StopMoving(float time) final;

    // Overridable, in this order.
    void Initializing(Monster& m) override;
    void MoveToPlayer() override;
    void MovetoRandom() override;
    void SetMove(Vector2 pos) override { targetPos = pos; }

    // One step away from the player, ten walking steps long (the knock-back of a hit).
    void KnuckBack();
    // One walking step straight at the player.
    void MovingFunc();

protected:
    // The monster's current position (zero once it is gone).
    Vector2 MonsterPosition() const;
    // Commands the body (or, for a monster without one, the object) to `target` on this physics step.
    void CommandMove(Vector2 target);
    // Size of a zone spawner's box collider, world units (zero without one).
    static Vector2 SpawnerBoxSize(const Component& spawner);
};
