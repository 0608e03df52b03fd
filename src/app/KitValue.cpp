/*
 * Sums a set of pieces in a scratch PlayerData, then turns the totals into offence, health and one
 * logarithmic score, so that sets made by Worn and With can be compared through Of.
 */
#include "app/KitValue.h"

#include "equipment/Equipment.h"
#include "equipment/PlayerData.h"
#include "equipment/EquipmentInventory.h"
#include "platform/core/Numbers.h"

#include <algorithm>
#include <cmath>

KitValue KitValue::Of(const Set& set) {
    // The statistics as PlayerData::GetAllStat sums them, on a record of our own.
    PlayerData d;
    d.health = 50;
    d.moveSpeed = 4;
    for (const auto& piece : set)
        if (piece) piece->AddStat(d);
    const float speed = std::max(1.0f, d.attackSpeed);
    float b = d.plusDamage + 1.0f;
    if (set[2]) b *= d.weaponDamage;
    KitValue v;
    v.power = static_cast<float>(Numbers::RoundToEven(b));
    const float crit = std::clamp(d.critical / 500.0f, 0.0f, 1.0f);
    const float critGain = crit * (0.5f + d.criDamage / 500.0f);
    v.offence = std::max(1.0f, v.power) * (1.0f + d.damagePer / 500.0f) * (1.0f + critGain) * speed;
    // The cap of 0.5 keeps the divisor below at 0.5 or more, so evasion at most doubles health.
    const float evasion = std::clamp(d.evasion / 500.0f, 0.0f, 0.5f);
    v.health = d.health * (1.0f + d.defend / 10.0f / 100.0f) / (1.0f - evasion);
    // Logarithms make equal ratios count equally: 10% more offence adds about 0.095, 10% more
    // health about 0.067.
    v.value = std::log(v.offence) + 0.7f * std::log(std::max(1.0f, v.health));
    return v;
}

KitValue::Set KitValue::Worn() {
    Set set{};
    if (const EquipmentInventory* inv = EquipmentInventory::instance)
        for (size_t i = 0; i < set.size() && i < inv->equipments.size(); ++i) set[i] = inv->equipments[i];
    return set;
}

KitValue::Set KitValue::With(Set set, int slot, std::shared_ptr<Equipment> piece) {
    // The slot is not checked here: callers pass 0 to 5.
    set[static_cast<size_t>(slot)] = std::move(piece);
    return set;
}
