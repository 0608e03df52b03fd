/*
 * Destroys its own object when a collider tagged Player enters its trigger.
 */
#include "run/SpawnerStartObject.h"

#include "platform/core/GameObject.h"
#include "platform/physics/Collider2D.h"

void SpawnerStartObject::OnTriggerEnter2D(Collider2D& other) {
    if (other.tag() == "Player") GameObject::Destroy(gameObject());
}
