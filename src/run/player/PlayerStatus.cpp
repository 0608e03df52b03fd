/*
 * Turns raw PlayerData points into a run's combat ratios in two steps: health and neutral
 * multipliers at construction, the rest in RefreshAttackDamage, which must run before attack or
 * move speed is anything but 0.
 */
#include "run/player/PlayerStatus.h"

#include "equipment/PlayerData.h"
#include "platform/core/MathTypes.h"

#include <algorithm>

PlayerStatus::PlayerStatus(const PlayerData& data) : data_(&data) {
    absorb = 1;
    healEfficiency = 1;
    ignoreDefend = 0;
    maxHealth = data.health;
    currentHealth = data.health;
    shootNum = 1;
    defend = 0;
    damagePer = 1;
}

void PlayerStatus::RefreshAttackDamage() {
    if (data_) RefreshAttackDamage(*data_);
}

// Assigns instead of adding, so a second call drops the attack speed gained by level-ups; health
// and shootNum are untouched.
void PlayerStatus::RefreshAttackDamage(const PlayerData& d) {
    attackSpeed = d.attackSpeed;
    critical = d.critical / 500.0f;
    criDamage = d.criDamage / 500.0f + 1.5f;
    defend = d.defend / 10.0f;
    damagePer = d.damagePer / 500.0f + 1.0f;
    // Hyperbolic: 500 raw points halve cooldowns, and no amount reaches zero.
    skillcool = 1.0f - d.skillcool / (d.skillcool + 500.0f);
    ignoreDefend = Mathf::Clamp(d.ignoreDefend / 500.0f, 0.0f, 1.0f);
    evasion = Mathf::Clamp(d.evasion / 500.0f, 0.0f, 0.5f);
    skillDamage = d.skillDamage / 500.0f + 1.0f;
    bossignoreDefend = d.bossIgnoreDefend / 500.0f;
    bossDamage = d.bossDamage / 500.0f + 1.0f;
    moveSpeed = d.moveSpeed;
}

void PlayerStatus::Healing(float num) { currentHealth = std::min(currentHealth + num, maxHealth); }

void PlayerStatus::AddHealth(float num) {
    maxHealth += num;
    // Raising the maximum first lets a character at full health keep the whole gain: 100 of 100
    // plus 20 becomes 120 of 120.
    currentHealth = std::min(currentHealth + num, maxHealth);
}

void PlayerStatus::RemoveHealth(float num) {
    maxHealth -= num;
    if (currentHealth > maxHealth) currentHealth = maxHealth;
}

void PlayerStatus::RefreshAttackSpeedOverload(float num) { plusAttack = num; }
