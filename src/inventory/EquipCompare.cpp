/*
 * Weighs a piece against the worn one it would replace. AgainstWorn takes the slot from
 * WearSlotFor, then compares the MainNumber of both pieces. A piece's kind doubles as its index in
 * the set, so the two must keep the same order.
 */
#include "inventory/EquipCompare.h"

#include "equipment/Equipment.h"
#include "equipment/PlayerData.h"

namespace {
constexpr int kRing = static_cast<int>(ArmorType::Ring);
constexpr int kSecondRing = 5;
}  // namespace

int EquipCompare::WearSlotFor(const std::vector<std::shared_ptr<Equipment>>& set, int kind) {
    // A slot past the end of a short set counts as empty.
    const auto at = [&](int slot) { return slot < static_cast<int>(set.size()) ? set[static_cast<size_t>(slot)] : nullptr; };
    if (!at(kind)) return kind;
    if (kind == kRing) return kSecondRing;  // free or not, the second ring slot is the one that changes
    return kind;
}

float EquipCompare::MainNumber(const Equipment& piece) {
    if (piece.armorType == static_cast<int>(ArmorType::Weapon)) return static_cast<float>(piece.GetDPS());
    const auto it = piece.stats.find(PlayerData::Defence);
    return it == piece.stats.end() ? 0.0f : it->second;
}

int EquipCompare::AgainstWorn(const Equipment& piece, const std::vector<std::shared_ptr<Equipment>>& set) {
    const int slot = WearSlotFor(set, piece.armorType);
    // With both ring slots taken, a ring is measured against slot 5 alone: defence 12 against 10
    // there gives 1.
    const float worn = slot < static_cast<int>(set.size()) && set[static_cast<size_t>(slot)]
                           ? MainNumber(*set[static_cast<size_t>(slot)])
                           : 0.0f;
    const float mine = MainNumber(piece);
    if (mine > worn) return 1;
    if (mine < worn) return -1;
    return 0;
}
