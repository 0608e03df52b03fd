/*
 * Destroys its own object when a collider tagged Player enters its trigger.
 */
#include "shell/SpawnerStartObject.h"

#include "platform/Collider2D.h"
#include "platform/GameObject.h"

void SpawnerStartObject::OnTriggerEnter2D(Collider2D& other) {
    if (other.tag() == "Player") GameObject::Destroy(gameObject());
}
