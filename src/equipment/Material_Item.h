#pragma once
// One material stack, or a reward carrier in a reward list. Material ids: 1, 2, 3 the upgrade scrolls (head
// and body, weapon, necklace and ring), 200 the conversion stone; 10000 gold, 20000 diamonds, 30000 silver
// key, 40000 gold key and 50000 tickets are carriers whose `num` is the amount and never become stacks.

#include "equipment/Item.h"

struct MaterTemp;

class Material_Item : public Item {
public:
    static constexpr int HeadBodyScroll = 1;
    static constexpr int WeaponScroll = 2;
    static constexpr int AccessoryScroll = 3;
    static constexpr int ConversionStone = 200;
    static constexpr int Gold = 10000;
    static constexpr int Diamond = 20000;
    static constexpr int SilverKey = 30000;
    static constexpr int GoldKey = 40000;
    static constexpr int Ticket = 50000;

    // The plain name, without colour.
    std::string GetNameString() const override;
    std::shared_ptr<Item> CopyItem() const override;
    // Catalogue templates: copies id, names, rank and description.
    void Initialize(const MaterTemp& m);
    // Copies the same five fields from `m`; returns this record.
    Material_Item& CopyEquipment(const Material_Item& m);
};
