#pragma once
// The character panel of the inventory screen: the six equipped slots, the character with the worn helmet
// and bow, the attack figure (전투력, the player's maxAttackPower) and the statistics text. Wearing and
// taking off go through here: the equipped set keeps a copy of a worn piece, a replaced piece goes back
// into the list (taking the new piece's list slot), a taken-off piece is appended to it, and the player's
// statistics are rebuilt each time.
//
// Every operation works with or without its pictures and texts (tests drive it headless).

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"

#include <array>
#include <string>

class DefaultSlot;
class EquipedSlot;
class Image;
class InventoryUI;
class Text;

class InventoryMyInfo : public Component {
public:
    static constexpr int kWearSound = 17;
    static constexpr int kTakeOffSound = 18;

    std::array<Ref<EquipedSlot>, 6> equiped_slots;  // index = equipped-set slot
    Ref<EquipedSlot> selectedSlot;
    Ref<Image> headSprite, headSprite2;      // the worn helmet on the character, and its shadow
    Ref<Image> weaponSprite, weaponSprite2;  // the worn weapon, and its shadow
    Ref<Image> baseHead;                     // the bare head, shown while no helmet is worn
    Ref<Text> damageText;                    // the attack figure
    Ref<Text> damageText2;                   // the statistics text
    Ref<InventoryUI> inventory;

    // What the texts show (kept with or without them).
    std::string damageString;
    std::string statString;

    // Fills the equipped slots from the equipped set (entries that are empty leave their slot as it is).
    void RefreshEquipItem();
    // The pictures of the head and the weapon, the attack figure and the statistics text.
    void RefreshCharacImage();
    // The attack figure alone.
    void RefreshDamage();
    // Wears the piece of the list slot `slots` (see above). True when the list slot must go (the piece went
    // into an empty slot); false when it now shows the piece that was replaced.
    bool Wearing(DefaultSlot* slots);
    // Takes off the piece of the selected slot / of `slot`: back into the list, the slot emptied, the
    // statistics rebuilt, saved.
    void TakeOffItem();
    void TakeOffItemAt(EquipedSlot* slot);
    // Opens the detail panel of the piece worn in `slot`.
    void ChangeInfoEquiped(EquipedSlot* slot);

    void Start() override;
};
