/*
 * Fills a LobbyTuning from JSON text, value by value over the built-in defaults, and keeps one
 * shared copy for the program. Get loads that copy on first use through FromJson; Override stores
 * another in the same slot, before or after the first load.
 */
#include "shell/LobbyTuning.h"

#include "platform/core/Assets.h"
#include "platform/core/Log.h"

#include <nlohmann/json.hpp>

#include <optional>

namespace {
using nlohmann::ordered_json;

// Built on first call, so it is ready whenever Get or Override runs; empty means not loaded yet.
std::optional<LobbyTuning>& Current() {
    static std::optional<LobbyTuning> current;
    return current;
}

// An absent key is silent, while a wrong type or a value below min is logged; in both cases out
// keeps its default. An int target cuts decimals, so 30.7 becomes 30.
template <class T>
void Read(const ordered_json& section, const char* name, const char* key, T& out, T min) {
    auto it = section.find(key);
    if (it == section.end()) return;
    if (!it->is_number() || it->get<double>() < static_cast<double>(min)) {
        LogWarn("lobby.json: {}.{} must be a number of at least {}; keeping {}", name, key, min, out);
        return;
    }
    out = it->get<T>();
}

// The result points into root or the static empty object, so root must outlive it.
const ordered_json& Section(const ordered_json& root, const char* name) {
    static const ordered_json empty = ordered_json::object();
    auto it = root.find(name);
    return it != root.end() && it->is_object() ? *it : empty;
}
}  // namespace

LobbyTuning LobbyTuning::FromJson(const std::string& json) {
    LobbyTuning t;
    const auto root = ordered_json::parse(json, nullptr, false);
    if (root.is_discarded() || !root.is_object()) {
        LogWarn("lobby.json is not a JSON object; using the built-in lobby values");
        return t;
    }
    const auto& tickets = Section(root, "tickets");
    Read(tickets, "tickets", "max", t.ticketMax, 1);
    Read(tickets, "tickets", "rechargeSeconds", t.ticketRechargeSeconds, 1);
    const auto& gifts = Section(root, "gifts");
    Read(gifts, "gifts", "silverBoxWaitMs", t.silverBoxWaitMs, 0.0f);
    Read(gifts, "gifts", "diamondWaitMs", t.diamondWaitMs, 0.0f);
    if (auto it = root.find("storeUrl"); it != root.end() && it->is_string()) t.storeUrl = it->get<std::string>();
    return t;
}

const LobbyTuning& LobbyTuning::Get() {
    auto& current = Current();
    if (!current) {
        if (auto text = Assets::ReadText("lobby.json")) {
            current = FromJson(*text);
        } else {
            LogWarn("lobby.json is missing; using the built-in lobby values");
            current = LobbyTuning{};
        }
    }
    return *current;
}

void LobbyTuning::Override(const LobbyTuning& tuning) { Current() = tuning; }
