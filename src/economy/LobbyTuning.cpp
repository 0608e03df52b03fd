/*
 * Lays the values of lobby.json over the built-in defaults and keeps one shared copy of the
 * result. Get fills that copy on first use, and Override replaces it; an Override made before the
 * first Get means the file is not read at all. FromJson leaves the shared copy alone.
 */
#include "economy/LobbyTuning.h"

#include "equipment/DataFields.h"
#include "platform/core/Assets.h"
#include "platform/core/Log.h"

#include <nlohmann/json.hpp>

#include <optional>

namespace {
using nlohmann::ordered_json;

// An empty optional means nothing has been loaded or overridden yet.
std::optional<LobbyTuning>& Current() {
    static std::optional<LobbyTuning> current;
    return current;
}

constexpr const char* kFile = "lobby.json";

// The result refers into `root` or to the static empty object, so `root` must outlive it. A
// missing section is silent, while one of the wrong type is reported; both leave the defaults.
const ordered_json& Section(const ordered_json& root, const char* name, std::vector<DataProblem>* problems) {
    static const ordered_json empty = ordered_json::object();
    auto it = root.find(name);
    if (it == root.end()) return empty;
    if (!it->is_object()) {
        DataFields::Report(problems, kFile, name, "객체가 아닙니다");
        return empty;
    }
    return *it;
}
}  // namespace

LobbyTuning LobbyTuning::FromJson(const std::string& json, std::vector<DataProblem>* problems) {
    LobbyTuning t;
    const auto root = ordered_json::parse(json, nullptr, false);
    if (root.is_discarded() || !root.is_object()) {
        DataFields::Report(problems, kFile, "(파일 전체)", "JSON 객체가 아닙니다");
        return t;
    }
    {
        DataFields r(Section(root, "tickets", problems), kFile, "tickets", problems);
        r.Int("max", t.ticketMax, DataRange::Between(1, 10000));
        // From one second to a week, 604800 seconds; zero is refused, unlike for the gift waits
        // below.
        r.Int("rechargeSeconds", t.ticketRechargeSeconds, DataRange::Between(1, 7 * 24 * 3600));
    }
    {
        // Waits in milliseconds, at most a week.
        DataFields r(Section(root, "gifts", problems), kFile, "gifts", problems);
        r.Float("silverBoxWaitMs", t.silverBoxWaitMs, DataRange::Between(0, 7.0 * 24 * 3600 * 1000));
        r.Float("diamondWaitMs", t.diamondWaitMs, DataRange::Between(0, 7.0 * 24 * 3600 * 1000));
    }
    DataFields top(root, kFile, "(파일 전체)", problems);
    top.Text("storeUrl", t.storeUrl, false, true);
    return t;
}

const LobbyTuning& LobbyTuning::Get() {
    auto& current = Current();
    if (!current) {
        if (auto text = Assets::ReadText(kFile)) {
            // Stored even when the text was broken, so its problems are logged once and not at
            // every call.
            current = FromJson(*text);
        } else {
            LogWarn("lobby.json is missing; using the built-in lobby values");
            current = LobbyTuning{};
        }
    }
    return *current;
}

void LobbyTuning::Override(const LobbyTuning& tuning) { Current() = tuning; }
