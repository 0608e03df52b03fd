#pragma once
// An item dropped in the world (by a reward box): a real item (equipment or material) goes to the inventory
// and the end-of-run list when touched; a run item (rune) is granted at once. Either way the drop is removed.

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"

#include <memory>

class Item;
class SpriteRenderer;

class ItemObject : public Component {
public:
    std::shared_ptr<Item> itemInfo;  // shared with whoever made it
    Ref<SpriteRenderer> render;      // shows the item's picture; found on the object when not set
    bool isRealItem = false;         // true: inventory item; false: run item
    Ref<GameObject> realTemEffect;   // highlight shown for real items

    void SetItem(std::shared_ptr<Item> tem, bool isReal);
    // Hands the item over and removes the drop; a second call does nothing.
    void GetItem();
    void GetItemReal();

    // An item drop as reward boxes make it: picture, highlight, a trigger circle on the pickup layer, and a
    // JumpObject (values of data/run.json) that throws it out and, after its jump, makes it touchable and
    // homing. Fill it with SetItem right after creating it.
    static Prefab MakeTemplate();

    void OnTriggerEnter2D(Collider2D& other) override;

private:
    bool taken_ = false;
};
