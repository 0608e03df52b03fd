/*
 * Holds the tuning of zones, spawners and special monsters, read from zones.json over built-in
 * defaults. Get loads the file on first use and keeps the result, which Override replaces, so both
 * work on the one value behind Current(). FromJson has no effect on that shared value and can be
 * called on its own.
 */
#include "monsters/ZoneTuning.h"

#include "platform/core/Assets.h"
#include "platform/core/Log.h"
#include "shell/TuningFile.h"

#include <optional>

namespace {
// A static inside a function is built on first use, so other files' static initialisers may call
// in early. Empty means not loaded yet.
std::optional<ZoneTuning>& Current() {
    static std::optional<ZoneTuning> current;
    return current;
}

// The match is exact, including case, so the file must spell the kinds as they stand here.
bool KnownKind(const std::string& k) {
    for (const char* n : {"Eazy", "Normal", "Hard", "Spitter", "Healer", "Brood"})
        if (k == n) return true;
    return false;
}
}  // namespace

ZoneTuning::ZoneTuning() {
    spawners = {{"Eazy", 3}, {"Normal", 3}, {"Hard", 2}, {"Spitter", 1}, {"Healer", 1}, {"Brood", 1}};
}

// Starts from a default object, so a key that is absent keeps its default.
ZoneTuning ZoneTuning::FromJson(const std::string& json) {
    ZoneTuning t;
    const TuningFile f("zones.json", json);
    f.ReadAtLeast("zone", "width", 1.0f, t.zoneWidth);
    f.ReadAtLeast("zone", "height", 1.0f, t.zoneHeight);
    f.ReadAtLeast("zone", "boxDrops", 0, t.zoneBoxDrops);
    f.Read("zone", "boxIsReal", t.zoneBoxIsReal);
    f.ReadAtLeast("spawner", "width", 0.5f, t.spawnerWidth);
    f.ReadAtLeast("spawner", "height", 0.5f, t.spawnerHeight);
    std::string tint;
    if (f.Read("spawner", "eliteTint", tint)) {
        try {
            // The leading # is optional: "#FF8000" and "FF8000" both give 0xFF8000. If the
            // conversion throws, the assignment does not happen and the default colour survives.
            t.eliteTint = static_cast<unsigned>(std::stoul(tint.substr(tint.front() == '#' ? 1 : 0), nullptr, 16));
        } catch (...) {
            LogWarn("zones.json: spawner.eliteTint \"{}\" is not a colour; the default stays", tint);
        }
    }
    const auto& list = f.Section("spawner");
    if (list.contains("templates")) {
        const auto& arr = list.at("templates");
        // Collected apart from t.spawners, so the defaults are still there if nothing usable turns
        // up.
        std::vector<Spawner> read;
        if (arr.is_array()) {
            for (const auto& e : arr) {
                Spawner s;
                // The order matters: presence and type are tested before the value is fetched,
                // since at() and get() throw on a mismatch.
                if (!e.is_object() || !e.contains("kind") || !e.at("kind").is_string() ||
                    !KnownKind(e.at("kind").get<std::string>())) {
                    LogWarn("zones.json: a spawner template without a known kind is skipped");
                    continue;
                }
                s.kind = e.at("kind").get<std::string>();
                // A count of -2 becomes 0; a missing or fractional one keeps the Spawner default.
                if (e.contains("copies") && e.at("copies").is_number_integer()) s.copies = std::max(0, e.at("copies").get<int>());
                read.push_back(s);
            }
        }
        if (read.empty()) LogWarn("zones.json: spawner.templates holds no usable entry; the defaults stay");
        else t.spawners = read;
    }
    f.ReadAtLeast("forgeItem", "scrolls", 1, t.forgeScrolls);
    f.ReadAtLeast("spitter", "attackSpeed", 0.2f, t.spitterAttackSpeed);
    f.ReadAtLeast("spitter", "kind", 0, t.spitterKind);
    f.ReadAtLeast("spitter", "limit", 0, t.spitLimit);
    f.ReadAtLeast("healer", "interval", 0.1f, t.healInterval);
    f.ReadAtLeast("healer", "healAmount", 0.0f, t.healAmount);
    f.ReadAtLeast("healer", "radius", 0.1f, t.healRadius);
    f.ReadAtLeast("spawnBoss", "spawnCount", 0, t.broodSpawnCount);
    f.ReadAtLeast("spawnBoss", "spawnMobKind", 0, t.broodMobKind);
    f.ReadAtLeast("spawnBoss", "hiddenMobKind", 0, t.broodHiddenKind);
    return t;
}

// The reference points into the shared value, so a later Override changes what its holders see.
const ZoneTuning& ZoneTuning::Get() {
    if (!Current()) {
        const auto text = Assets::ReadText("zones.json");
        Current() = text ? FromJson(*text) : ZoneTuning{};
    }
    return *Current();
}

// Called before the first Get, this also keeps the file from being read.
void ZoneTuning::Override(const ZoneTuning& tuning) { Current() = tuning; }
