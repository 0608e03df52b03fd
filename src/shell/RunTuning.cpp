/*
 * Builds the run's tuning values from run.json: FromJson starts from the defaults in RunTuning and
 * lets each key that is present and acceptable replace one of them. Type and range checks, and
 * their log lines, come from the shared TuningReader. Get loads the file on first use and keeps
 * the result; Override replaces that result, so a later Get does not open the file.
 */
#include "shell/RunTuning.h"

#include "platform/core/Assets.h"
#include "platform/core/Log.h"
#include "shell/TuningReader.h"

#include <nlohmann/json.hpp>

#include <optional>

namespace {
// Empty until the first Get or Override. A function-local static is built on first call, whatever
// order the program's files are initialised in.
std::optional<RunTuning>& Current() {
    static std::optional<RunTuning> current;
    return current;
}

const TuningReader kReader("run.json");

// Picks the reader's float, int or bool overload from the field's type, so changing a field from
// float to int also changes its range, from within 1 000 000 of 0 to whole numbers from 0.
template <class T>
void Read(const nlohmann::ordered_json& obj, const char* section, const char* key, T& out) {
    kReader.Read(obj, section, key, out);
}
const nlohmann::ordered_json& Section(const nlohmann::ordered_json& root, const char* name) {
    return kReader.Section(root, name);
}
}  // namespace

RunTuning RunTuning::FromJson(const std::string& json) {
    RunTuning t;
    // Without exceptions a syntax error yields a discarded value, caught below. The section
    // references point into root, so it must live until the last Read.
    const auto root = nlohmann::ordered_json::parse(json, nullptr, /*allow_exceptions=*/false);
    if (root.is_discarded() || !root.is_object()) {
        LogWarn("run.json is not a JSON object; using the built-in run values");
        return t;
    }
    const auto& stage = Section(root, "stage");
    Read(stage, "stage", "levelUpTime", t.levelUpTime);
    // The reader's range includes 0, so this value needs its own check: a 0 in the file is
    // accepted above and becomes 60 here.
    if (t.levelUpTime <= 0) {
        // A zero step would raise the difficulty every frame; a negative one never. Neither is a design.
        LogWarn("run.json: stage.levelUpTime must be above 0; using 60");
        t.levelUpTime = 60;
    }
    const auto& player = Section(root, "player");
    Read(player, "player", "radius", t.playerRadius);
    Read(player, "player", "startLevel", t.playerStartLevel);
    const auto& arrow = Section(root, "playerArrow");
    Read(arrow, "playerArrow", "arrivalSpeed", t.arrowArrivalSpeed);
    Read(arrow, "playerArrow", "damagePer", t.arrowDamagePer);
    Read(arrow, "playerArrow", "colliderRadius", t.arrowRadius);
    Read(arrow, "playerArrow", "isPenetration", t.arrowIsPenetration);
    Read(arrow, "playerArrow", "maxRange", t.arrowMaxRange);
    Read(arrow, "playerArrow", "prewarm", t.arrowPrewarm);
    const auto& around = Section(root, "aroundArrow");
    Read(around, "aroundArrow", "arrivalSpeed", t.aroundArrowSpeed);
    Read(around, "aroundArrow", "radius", t.aroundArrowRadius);
    Read(around, "aroundArrow", "damagePer", t.aroundArrowDamagePer);
    const auto& stone = Section(root, "expStone");
    Read(stone, "expStone", "exp", t.expStoneExp);
    Read(stone, "expStone", "colliderRadius", t.expStoneRadius);
    const auto& coin = Section(root, "coin");
    Read(coin, "coin", "jumpRadius", t.coinJumpRadius);
    Read(coin, "coin", "magnetRadius", t.coinMagnetRadius);
    const auto& jump = Section(root, "jumpObject");
    Read(jump, "jumpObject", "jumpRadius", t.jumpObjectJumpRadius);
    Read(jump, "jumpObject", "isMoving", t.jumpObjectIsMoving);
    Read(jump, "jumpObject", "isFixed", t.jumpObjectIsFixed);
    const auto& pickups = Section(root, "pickups");
    Read(pickups, "pickups", "colliderRadius", t.pickupRadius);
    const auto& trading = Section(root, "tradingSpot");
    Read(trading, "tradingSpot", "firstTime", t.tradingSpotFirstTime);
    Read(trading, "tradingSpot", "interval", t.tradingSpotInterval);
    Read(trading, "tradingSpot", "distance", t.tradingSpotDistance);
    Read(trading, "tradingSpot", "colliderRadius", t.tradingSpotRadius);
    Read(trading, "tradingSpot", "removeDistance", t.tradingSpotRemoveDistance);
    return t;
}

const RunTuning& RunTuning::Get() {
    auto& current = Current();
    if (!current) {
        if (auto text = Assets::ReadText("run.json")) {
            current = FromJson(*text);
        } else {
            LogWarn("run.json is missing; using the built-in run values");
            current = RunTuning{};
        }
    }
    return *current;
}

void RunTuning::Override(const RunTuning& tuning) { Current() = tuning; }
