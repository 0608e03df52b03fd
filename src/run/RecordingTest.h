#pragma once
// The developers' run panel (shown only with the developer switch): browse the run items and grant one at
// once, grant a random one or take them all away, jump the run clock a minute, make the archer invulnerable,
// crowd the ring spawner, and drop a random piece of equipment into the inventory and the end list.
//
// One per run screen; it needs the run's managers (ItemSelectManager, StageController, PlayerController)
// and does nothing where one is missing.

#include "platform/core/Component.h"
#include "platform/core/Object.h"

#include <memory>
#include <string>

class Image;
class Item;
class Text;

class RecordingTest : public Component {
public:
    Ref<Image> itemImage;
    Ref<Text> itemName;
    Ref<Text> itemInfo;
    bool isAbility = true;
    int temId = 2;
    std::shared_ptr<Item> tm;

    // Ability item 2 / stat item 0, shown.
    void ChangeAbliity();
    void ChangeStat();
    // The previous / next item: at least 0 (2 for abilities), at most 10 for stat items and 24 for abilities.
    void PreviousItem();
    void NextItem();
    void ShowImage();
    void SelectItem();
    void RandomSelectItem();
    void RemoveAllItem();
    void Goto2min();
    void GodMode();
    void MonsterUp();
    void GetItem();

    void Start() override { ChangeAbliity(); }
};
