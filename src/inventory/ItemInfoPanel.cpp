/*
 * Fills the detail panel from one item and opens or closes it. OpenItem and OpenItemMateiral store
 * the item in `shown`, open the panel and call RefreshInfo, which picks the piece view or the
 * material view by the item's dynamic type. Both views write the same texts, so each one sets or
 * blanks whatever the other may have left there. The static text builders work from the piece
 * alone, except CompareTextOf, which also reads the worn set.
 */
#include "inventory/ItemInfoPanel.h"

#include "equipment/Equipment.h"
#include "equipment/PlayerData.h"
#include "inventory/EquipCompare.h"
#include "equipment/EquipmentInventory.h"
#include "inventory/EquipmentSlot.h"
#include "platform/core/Numbers.h"
#include "platform/ui/Text.h"
#include "equipment/Item.h"

#include <cmath>

namespace {
std::string Num(float v) { return Numbers::FloatToString(v); }

// A statistic the piece does not have reads as 0, so callers need not check for it first.
float StatOf(const Equipment& piece, int id) {
    const auto it = piece.stats.find(id);
    return it == piece.stats.end() ? 0.0f : it->second;
}

// An unset text is skipped, which lets the panel run headless.
void SetText(const Ref<Text>& t, std::string s) {
    if (Text* text = t.Get()) text->text = std::move(s);
}
}  // namespace

// Any type that is not a weapon, neck or ring falls through to armour.
std::string ItemInfoPanel::SortTextOf(const Equipment& piece) {
    if (piece.armorType == static_cast<int>(ArmorType::Weapon)) return "무기";
    if (piece.armorType == static_cast<int>(ArmorType::Neck) || piece.armorType == static_cast<int>(ArmorType::Ring))
        return "장신구";
    return "방어구";
}

// Everything but a weapon takes the second layout, accessories included, so a ring is headed by
// its defence even when that is 0.
std::string ItemInfoPanel::InfoTextOf(const Equipment& piece) {
    if (piece.armorType == static_cast<int>(ArmorType::Weapon)) {
        return "<size=42><color=white>" + std::to_string(piece.GetDPS()) + " </color></size> 초당 피해" +
               "\n무기공격력:<color=white>" + Num(StatOf(piece, PlayerData::WeaponAttack)) + "</color>" +
               "\n공격속도:<color=white>" + Num(StatOf(piece, PlayerData::AttackSpeed)) + "</color>";
    }
    return "<size=42><color=white>" + Num(StatOf(piece, PlayerData::Defence)) + " </color></size> 방어력" +
           "\n체력:<color=white>" + Num(StatOf(piece, PlayerData::Health)) + "</color>" +
           "\n공격력:<color=white>" + Num(StatOf(piece, PlayerData::WeaponAttack)) + "</color>";
}

// Codes of 0 or less in specialSkill_1 mean no built-in skill. The line break goes in only once
// there is text, so a piece with gained skills alone does not start with an empty line.
std::string ItemInfoPanel::SpecialTextOf(const Equipment& piece) {
    std::string s;
    if (piece.specialSkill_1 > 0) s = "<color=#606060>(고유)</color>" + Equipment::GetSpecialSkillInfo(piece.specialSkill_1);
    for (int code : piece.specialSkills) {
        if (!s.empty()) s += "\n";
        s += Equipment::GetSpecialSkillInfo(code);
    }
    return s;
}

std::string ItemInfoPanel::CompareTextOf(const Equipment& piece, bool isEquiped) {
    const EquipmentInventory* inv = EquipmentInventory::instance;
    if (isEquiped || !inv) return {};
    const int slot = EquipCompare::WearSlotFor(inv->equipments, piece.armorType);
    const Equipment* worn = inv->equipments[static_cast<size_t>(slot)].get();
    // An empty slot counts as 0. With 15 on the new piece and 18 on the worn one, delta is -3 and
    // the line shows a down arrow with 3.
    const float delta = EquipCompare::MainNumber(piece) - (worn ? EquipCompare::MainNumber(*worn) : 0.0f);
    // Shown as the panel shows the numbers: rounded to two places so float noise reads as no change.
    const float shown = static_cast<float>(Numbers::RoundToEven(delta, 2));
    // The exact comparison with zero works because the value is already rounded: a delta of 0.004
    // has become 0.
    if (shown == 0.0f) return "착용 시 변화 없음";
    const bool up = shown > 0.0f;
    // Colour and arrow carry the direction, so the number is printed without its sign.
    return std::string("착용 시 <color=") + (up ? "#58e070>▲ " : "#ff5454>▼ ") + Num(std::fabs(shown)) + "</color>";
}

// OnToggle flips the state, so the test keeps a second Open from closing the panel.
void ItemInfoPanel::Open() {
    if (!myPanel.toggle) myPanel.OnToggle();
}

void ItemInfoPanel::Close() {
    if (myPanel.toggle) myPanel.OnToggle();
}

void ItemInfoPanel::OpenItem(std::shared_ptr<Item> item, bool isEquiped) {
    shown = std::move(item);
    shownEquiped = isEquiped;
    Open();
    RefreshInfo();
}

void ItemInfoPanel::OpenItemMateiral(std::shared_ptr<Item> item) {
    shown = std::move(item);
    // Clears the flag a worn piece may have left.
    shownEquiped = false;
    Open();
    RefreshInfo();
}

void ItemInfoPanel::RefreshInfo() {
    if (!shown) return;
    if (const auto* piece = dynamic_cast<const Equipment*>(shown.get()))
        ChangeInfoCommon(*piece, shownEquiped);
    else
        ChangeInfoMaterial(*shown);
}

void ItemInfoPanel::ChangeInfoCommon(const Equipment& piece, bool isEquiped) {
    if (GameObject* mark = equipedImage.Get()) mark->SetActive(isEquiped);
    if (GameObject* bottom = bottomPanel.Get()) bottom->SetActive(true);
    if (EquipmentSlot* slot = itemSlot.Get()) {
        // The panel has its own comparison line, so the slot's is switched off before it gets the
        // item.
        slot->showCompare = false;
        slot->GetItem(shown);
    }
    SetText(nameText, piece.GetNameString());
    SetText(rankText, piece.GetRankString());
    SetText(upgradeText, "레벨: " + std::to_string(piece.upgradeNumber) + "/" + std::to_string(piece.maxUpgradeNumber));
    SetText(sortText, SortTextOf(piece));
    SetText(infoText, InfoTextOf(piece));
    SetText(compareText, CompareTextOf(piece, isEquiped));
    size_t row = 0;
    // Blanked first, because the previous piece may have filled more rows than this one will.
    for (const Ref<Text>& t : attributeTexts) SetText(t, {});
    for (const auto& [statId, value] : piece.stats) {
        // Ids below 10 get no row. With ids 1, 12 and 15, the first is skipped and the others take
        // rows 0 and 1; abilities beyond the last row are dropped.
        if (statId < 10) continue;
        if (row >= attributeTexts.size()) break;
        SetText(attributeTexts[row++], piece.GetStatInfo(statId));
    }
    // Rows without text take no room in the list.
    for (const Ref<Text>& t : attributeTexts)
        if (t) t->gameObject()->SetActive(!t->text.empty());
    SetText(specialText, SpecialTextOf(piece));
}

void ItemInfoPanel::ChangeInfoMaterial(const Item& material) {
    if (GameObject* mark = equipedImage.Get()) mark->SetActive(false);
    if (EquipmentSlot* slot = itemSlot.Get()) {
        slot->showCompare = false;
        slot->GetItem(shown);
    }
    // The action buttons are for pieces, so a material hides them; ChangeInfoCommon shows them
    // again.
    if (GameObject* bottom = bottomPanel.Get()) bottom->SetActive(false);
    SetText(nameText, material.GetNameString());
    SetText(sortText, "재료");
    SetText(rankText, {});
    SetText(upgradeText, {});
    SetText(compareText, {});
    SetText(infoText, "<size=42><color=white>" + material.info + " </color></size>");
    for (const Ref<Text>& t : attributeTexts) {
        SetText(t, {});
        if (t) t->gameObject()->SetActive(false);
    }
    SetText(specialText, {});
}
