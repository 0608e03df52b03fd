#pragma once
// Settings for a whole subtree of UI: fade it, make its controls not react, or let pointers pass through it.

#include "core/Component.h"

class CanvasGroup : public Component {
public:
    // Multiplies the alpha of every graphic in the subtree (a panel fading in and out).
    float alpha = 1.0f;
    // False: buttons and sliders in the subtree ignore pointers (they still block them).
    bool interactable = true;
    // False: pointers pass through the subtree to what lies under it.
    bool blocksRaycasts = true;

    // Whether every enabled CanvasGroup from `obj` up lets its controls react.
    static bool GroupsAllowInteraction(const class GameObject* obj);
};
