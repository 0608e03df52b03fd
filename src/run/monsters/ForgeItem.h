#pragma once
// The forge item a zone may hold: an anvil with a glowing hammer. Touching it gives upgrade scrolls (a
// random kind, data/zones.json "forgeItem.scrolls") for the equipment game, listed in the end-of-run items,
// and removes it.

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

class Collider2D;

class ForgeItem : public Component {
public:
    int scrolls = 1;

    // Hands the scrolls over and removes the item; a second call does nothing.
    void Collect();

    static Prefab MakeTemplate();
    void OnTriggerEnter2D(Collider2D& other) override;

private:
    bool used_ = false;
};
