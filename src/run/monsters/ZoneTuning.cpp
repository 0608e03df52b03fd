/*
 * Supplies the tuning values for zones, spawners and special monsters. Get reads the data file on
 * first use and keeps the result in one shared slot, which Override can replace. FromJson starts
 * from the built-in defaults and overwrites them field by field, so a missing file or entry leaves
 * a usable value, and values out of range are reported and replaced.
 */
#include "run/monsters/ZoneTuning.h"

#include "platform/core/Assets.h"
#include "platform/core/Log.h"
#include "equipment/TuningFile.h"

#include <algorithm>
#include <optional>

namespace {
std::optional<ZoneTuning>& Current() {
    static std::optional<ZoneTuning> current;
    return current;
}

// These names must match the ones SpecialMonsterTemplates::SpawnerList compares; a kind known only
// here would be read but add no spawner.
bool KnownKind(const std::string& k) {
    for (const char* n : {"Eazy", "Normal", "Hard", "Spitter", "Healer", "Brood"})
        if (k == n) return true;
    return false;
}
}  // namespace

ZoneTuning::ZoneTuning() {
    spawners = {{"Eazy", 3}, {"Normal", 3}, {"Hard", 2}, {"Spitter", 1}, {"Healer", 1}, {"Brood", 1}};
}

float ZoneTuning::EliteDamageShare(float t, int stageId) const {
    if (!(eliteDamageRamp > 0.0f) || stageId < 0 || stageId >= eliteDamageDungeons) return 1.0f;
    const float f = std::clamp(t / eliteDamageRamp, 0.0f, 1.0f);
    return eliteDamageStart + (1.0f - eliteDamageStart) * f;
}

ZoneTuning ZoneTuning::FromJson(const std::string& json, std::vector<DataProblem>* problems) {
    ZoneTuning t;
    const TuningFile f(kFileName, json, problems);
    f.ReadAtLeast("zone", "width", 1.0f, t.zoneWidth);
    f.ReadAtLeast("zone", "height", 1.0f, t.zoneHeight);
    f.ReadAtLeast("zone", "boxDrops", 0, t.zoneBoxDrops);
    f.Read("zone", "boxIsReal", t.zoneBoxIsReal);
    f.ReadAtLeast("spawner", "width", 0.5f, t.spawnerWidth);
    f.ReadAtLeast("spawner", "height", 0.5f, t.spawnerHeight);
    // ReadAtLeast checks only the lower bound, so the upper one is tested here. A start above 1
    // would make the share fall with time instead of rise.
    if (f.ReadAtLeast("spawner", "eliteDamageStart", 0.0f, t.eliteDamageStart) && t.eliteDamageStart > 1.0f) {
        f.Problem("spawner.eliteDamageStart", "1보다 클 수 없습니다 (1을 씁니다)");
        t.eliteDamageStart = 1.0f;
    }
    f.ReadAtLeast("spawner", "eliteDamageRamp", 0.0f, t.eliteDamageRamp);
    f.ReadAtLeast("spawner", "eliteDamageDungeons", 0, t.eliteDamageDungeons);
    std::string tint;
    if (f.Read("spawner", "eliteTint", tint)) {
        try {
            // The field is assigned only after the conversion succeeds, so a throw leaves the
            // default colour in place.
            t.eliteTint = static_cast<unsigned>(std::stoul(tint.substr(tint.front() == '#' ? 1 : 0), nullptr, 16));
        } catch (...) {
            f.Problem("spawner.eliteTint", "\"" + tint + "\"은(는) 색이 아닙니다 (기본값을 씁니다)");
        }
    }
    const auto& list = f.Section("spawner");
    if (list.contains("templates")) {
        const auto& arr = list.at("templates");
        // Collected apart, so the defaults are replaced as a whole and only when at least one
        // entry is usable. Negative copies become 0; such an entry still counts as usable here but
        // later yields no spawner.
        std::vector<Spawner> read;
        if (arr.is_array()) {
            for (const auto& e : arr) {
                Spawner s;
                if (!e.is_object() || !e.contains("kind") || !e.at("kind").is_string() ||
                    !KnownKind(e.at("kind").get<std::string>())) {
                    f.Problem("spawner.templates", "종류를 알 수 없는 항목은 건너뜁니다 (Eazy, Normal, Hard, Spitter, Healer, Brood)");
                    continue;
                }
                s.kind = e.at("kind").get<std::string>();
                if (e.contains("copies") && e.at("copies").is_number_integer()) s.copies = std::max(0, e.at("copies").get<int>());
                read.push_back(s);
            }
        }
        if (read.empty()) f.Problem("spawner.templates", "쓸 수 있는 항목이 없습니다 (기본값을 씁니다)");
        else t.spawners = read;
    }
    f.ReadAtLeast("forgeItem", "scrolls", 1, t.forgeScrolls);
    f.ReadAtLeast("spitter", "attackSpeed", 0.2f, t.spitterAttackSpeed);
    if (f.ReadAtLeast("spitter", "kind", 0, t.spitterKind) && t.spitterKind > 4) {
        f.Problem("spitter.kind", "던전의 몬스터는 0부터 4까지입니다 (1을 씁니다)");
        t.spitterKind = 1;
    }
    f.ReadAtLeast("spitter", "limit", 0, t.spitLimit);
    f.ReadAtLeast("healer", "interval", 0.1f, t.healInterval);
    f.ReadAtLeast("healer", "healAmount", 0.0f, t.healAmount);
    f.ReadAtLeast("healer", "radius", 0.1f, t.healRadius);
    f.ReadAtLeast("spawnBoss", "spawnCount", 0, t.broodSpawnCount);
    for (auto [key, out] : {std::pair<const char*, int*>{"spawnMobKind", &t.broodMobKind}, {"hiddenMobKind", &t.broodHiddenKind}}) {
        // ReadAtLeast has already written the new number when the upper limit is tested, so the
        // default must be saved first to be put back.
        const int before = *out;
        if (f.ReadAtLeast("spawnBoss", key, 0, *out) && *out > 4) {
            f.Problem(std::string("spawnBoss.") + key, "던전의 몬스터는 0부터 4까지입니다 (기본값을 씁니다)");
            *out = before;
        }
    }
    return t;
}

// The file is read once; later calls return the same slot.
const ZoneTuning& ZoneTuning::Get() {
    if (!Current()) {
        const auto text = Assets::ReadText(kFileName);
        Current() = text ? FromJson(*text) : ZoneTuning{};
    }
    return *Current();
}

// Works before or after the first Get, and an earlier Override keeps the file from being read.
// Zones built afterwards use the new values, but a spitter template already made keeps its old
// attackSpeed.
void ZoneTuning::Override(const ZoneTuning& tuning) { Current() = tuning; }
