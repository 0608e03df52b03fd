#pragma once
// Makes the item toasts: one per gained item, stacked under `parent`.

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"

#include <memory>

class Item;
class ItemAlertObject;

class ItemAlertController : public Component {
public:
    // Template of one toast (an object with an ItemAlertObject); empty makes bare toasts with no picture.
    Prefab itemAlertObject;
    // Where the toasts go; this component's object when unset.
    Ref<GameObject> parent;

    // A toast for `tem`. Returns it (null for a null item); it removes itself about 3.4 s later.
    ItemAlertObject* AddItemAlert(std::shared_ptr<Item> tem);
};
