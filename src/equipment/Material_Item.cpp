/*
 * Fills a material record from a catalogue row or from another record; both ways leave the count
 * `num` as it was, while CopyItem duplicates the whole record as a new object.
 */
#include "equipment/Material_Item.h"

#include "equipment/DataManager.h"

std::string Material_Item::GetNameString() const { return item_Name; }

std::shared_ptr<Item> Material_Item::CopyItem() const { return std::make_shared<Material_Item>(*this); }

void Material_Item::Initialize(const MaterTemp& m) {
    id = m.id;
    item_Name = m.item_Name;
    item_Eng_Name = m.item_Eng_Name;
    itemRank = m.itemRank;
    info = m.info;
}

Material_Item& Material_Item::CopyEquipment(const Material_Item& m) {
    id = m.id;
    item_Name = m.item_Name;
    item_Eng_Name = m.item_Eng_Name;
    itemRank = m.itemRank;
    info = m.info;
    return *this;
}
