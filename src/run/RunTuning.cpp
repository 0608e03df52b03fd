/*
 * Turns the text of run.json into one shared set of run values. Get parses the file on its first
 * call and keeps the result. FromJson starts from the struct's defaults and lets each section
 * overwrite the fields it can read, so a partial file leaves the rest as they were. Override fills
 * the same slot, after which Get has no reason to open the file.
 */
#include "run/RunTuning.h"

#include "equipment/DataFields.h"
#include "platform/core/Assets.h"
#include "platform/core/Log.h"

#include <nlohmann/json.hpp>

#include <optional>

namespace {
// A function-local static is built on first use, so the slot exists however early Get or Override
// is called. Empty means nothing has been loaded yet.
std::optional<RunTuning>& Current() {
    static std::optional<RunTuning> current;
    return current;
}

constexpr const char* kFile = "run.json";

const nlohmann::ordered_json& Section(const nlohmann::ordered_json& root, const char* name,
                                      std::vector<DataProblem>* problems) {
    // Static because a reference to it is returned and must outlive the call. A missing section
    // therefore reads like one without keys and is not reported; one of the wrong type is.
    static const nlohmann::ordered_json empty = nlohmann::ordered_json::object();
    if (!root.contains(name)) return empty;
    const auto& s = root.at(name);
    if (!s.is_object()) {
        DataFields::Report(problems, kFile, name, "객체가 아닙니다");
        return empty;
    }
    return s;
}
}  // namespace

RunTuning RunTuning::FromJson(const std::string& json, std::vector<DataProblem>* problems) {
    RunTuning t;
    // With exceptions off, a syntax error yields a discarded value, which the next check turns
    // into a report and plain defaults.
    const auto root = nlohmann::ordered_json::parse(json, nullptr, /*allow_exceptions=*/false);
    if (root.is_discarded() || !root.is_object()) {
        DataFields::Report(problems, kFile, "(파일 전체)", "JSON 객체가 아닙니다");
        return t;
    }
    const auto section = [&](const char* name) { return DataFields(Section(root, name, problems), kFile, name, problems); };
    {
        // A zero step would raise the difficulty every frame; a negative one never. Neither is a design.
        auto r = section("stage");
        r.Float("levelUpTime", t.levelUpTime, DataRange::Positive(3600));
    }
    {
        auto r = section("player");
        r.Float("radius", t.playerRadius, DataRange::Positive(100));
        r.Float("startLevel", t.playerStartLevel, DataRange::Between(1, 1000));
    }
    {
        auto r = section("playerArrow");
        r.Float("arrivalSpeed", t.arrowArrivalSpeed, DataRange::Positive(200));
        r.Float("damagePer", t.arrowDamagePer, DataRange::Between(0, 1000));
        r.Float("colliderRadius", t.arrowRadius, DataRange::Positive(10));
        r.Bool("isPenetration", t.arrowIsPenetration);
        r.Float("maxRange", t.arrowMaxRange, DataRange::Positive(1000));
        r.Int("prewarm", t.arrowPrewarm, DataRange::Between(0, 10000));
    }
    {
        auto r = section("aroundArrow");
        r.Float("arrivalSpeed", t.aroundArrowSpeed, DataRange::Between(0, 100));
        r.Float("radius", t.aroundArrowRadius, DataRange::Positive(50));
        r.Float("damagePer", t.aroundArrowDamagePer, DataRange::Between(0, 1000));
    }
    {
        auto r = section("expStone");
        r.Float("exp", t.expStoneExp, DataRange::Between(0, 1e6));
        r.Float("colliderRadius", t.expStoneRadius, DataRange::Positive(10));
    }
    {
        auto r = section("coin");
        r.Float("jumpRadius", t.coinJumpRadius, DataRange::Between(0, 50));
        r.Float("magnetRadius", t.coinMagnetRadius, DataRange::Between(0, 50));
    }
    {
        auto r = section("jumpObject");
        r.Float("jumpRadius", t.jumpObjectJumpRadius, DataRange::Between(0, 50));
        r.Bool("isMoving", t.jumpObjectIsMoving);
        r.Bool("isFixed", t.jumpObjectIsFixed);
    }
    {
        auto r = section("pickups");
        r.Float("colliderRadius", t.pickupRadius, DataRange::Positive(10));
    }
    {
        auto r = section("tradingSpot");
        r.Float("firstTime", t.tradingSpotFirstTime, DataRange::Positive(3600));
        r.Float("interval", t.tradingSpotInterval, DataRange::Positive(3600));
        r.Float("distance", t.tradingSpotDistance, DataRange::Between(0, 1000));
        r.Float("colliderRadius", t.tradingSpotRadius, DataRange::Positive(100));
        r.Float("removeDistance", t.tradingSpotRemoveDistance, DataRange::Positive(1000));
    }
    return t;
}

const RunTuning& RunTuning::Get() {
    auto& current = Current();
    // The slot is filled on both branches, so a missing file is warned about once and not looked
    // for again.
    if (!current) {
        if (auto text = Assets::ReadText(kFile)) {
            current = FromJson(*text);
        } else {
            LogWarn("run.json is missing; using the built-in run values");
            current = RunTuning{};
        }
    }
    return *current;
}

// Once the slot is filled, this assigns to the object inside it, so references handed out earlier
// by Get see the new values too.
void RunTuning::Override(const RunTuning& tuning) { Current() = tuning; }
