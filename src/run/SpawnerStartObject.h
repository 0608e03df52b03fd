#pragma once
// A marker of a monster spawner's trigger area that removes itself (its whole object) the first time the
// player's body touches it. Needs a trigger collider on its object.

#include "platform/core/Component.h"
#include "platform/core/Object.h"

class Collider2D;

class SpawnerStartObject : public Component {
public:
    // The spawner the marker belongs to (an editor link; the marker's behaviour does not use it).
    Ref<Component> parentSpawner;

    void OnTriggerEnter2D(Collider2D& other) override;
};
