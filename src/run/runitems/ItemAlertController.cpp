/*
 * Creates a toast object under the chosen parent, from the template or from scratch, and hands it
 * the item to show.
 */
#include "run/runitems/ItemAlertController.h"

#include "equipment/Item.h"
#include "run/runitems/ItemAlertObject.h"

ItemAlertObject* ItemAlertController::AddItemAlert(std::shared_ptr<Item> tem) {
    if (!tem) return nullptr;
    Transform* under = parent ? &parent->transform() : &transform();
    GameObject* go = itemAlertObject ? GameObject::Instantiate(itemAlertObject, {}, under)
                                     : GameObject::Create("ItemAlert", under);
    if (!go) return nullptr;
    ItemAlertObject* toast = go->GetComponent<ItemAlertObject>();
    // Covers both a bare object and a template that lacks the component.
    if (!toast) toast = go->AddComponent<ItemAlertObject>();
    toast->SetInfo(std::move(tem));
    return toast;
}
