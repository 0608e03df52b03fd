/*
 * Parses a catalogue text and hands back a copy of its "items" array; each of the three ways to
 * fail sets its own message, and on success `error` is left as it was.
 */
#include "equipment/JsonHelper.h"

std::optional<nlohmann::ordered_json> JsonHelper::FromJson(std::string_view text, std::string& error) {
    nlohmann::ordered_json doc;
    try {
        doc = nlohmann::ordered_json::parse(text.begin(), text.end());
    } catch (const nlohmann::json::exception& e) {  // a parse error, or a number no type can hold
        error = std::string("JSON 형식이 아닙니다: ") + e.what();
        return std::nullopt;
    }
    if (!doc.is_object()) {
        error = "맨 바깥이 {\"items\": [...]} 객체가 아닙니다";
        return std::nullopt;
    }
    const auto it = doc.find("items");
    if (it == doc.end() || !it->is_array()) {
        error = "\"items\" 배열이 없습니다";
        return std::nullopt;
    }
    return *it;
}
