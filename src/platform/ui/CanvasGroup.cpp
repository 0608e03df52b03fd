/*
 * Climbs from the object to the root, stopping at the first enabled group that blocks interaction;
 * null is allowed.
 */
#include "ui/CanvasGroup.h"

#include "core/GameObject.h"

bool CanvasGroup::GroupsAllowInteraction(const GameObject* obj) {
    for (const Transform* t = obj ? &obj->transform() : nullptr; t; t = t->parent())
        for (CanvasGroup* g : t->gameObject()->GetComponents<CanvasGroup>())
            if (g->isActiveAndEnabled() && !g->interactable) return false;
    return true;
}
