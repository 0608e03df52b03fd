#pragma once
// The catalogue files are one JSON object whose only field "items" holds the array of rows.

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <string_view>

class JsonHelper {
public:
    // The "items" array of such a wrapper. Empty, with a reason in `error`, when the text is not JSON, is not
    // an object, or has no "items" array.
    static std::optional<nlohmann::ordered_json> FromJson(std::string_view text, std::string& error);
};
