/*
 * Keeps a mark over its monster until its time or the monster is gone. Following in LateUpdate
 * picks up movement made in the same frame's Update.
 */
#include "run/runitems/skills/Bleeding.h"

#include "run/monsters/Monster.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"

void Bleeding::Start() {
    if (Monster* m = target.Get()) transform().SetPosition(m->transform().position() + offset);
}

void Bleeding::LateUpdate() {
    age_ += Time::deltaTime();
    Monster* m = target.Get();
    if (!m || age_ >= life) {
        GameObject::Destroy(gameObject());
        return;
    }
    transform().SetPosition(m->transform().position() + offset);
}
