/*
 * Holds one parsed tuning file and hands out its values with type checks. The typed Read overloads
 * go through Value and Section to find an entry, report a wrong one through Bad and leave the
 * caller's default untouched; ReadAtLeast adds a lower limit on top of them. The result is true
 * only when out was set from the file.
 */
#include "shell/TuningFile.h"

#include "platform/core/Log.h"

namespace {
const nlohmann::ordered_json& Empty() {
    static const nlohmann::ordered_json empty = nlohmann::ordered_json::object();
    return empty;
}
}  // namespace

TuningFile::TuningFile(std::string fileName, std::string_view json) : file_(std::move(fileName)) {
    root_ = nlohmann::ordered_json::parse(json, nullptr, /*allow_exceptions=*/false);
    if (root_.is_discarded() || !root_.is_object()) {
        // Empty text is accepted silently and reads as a file with no values.
        if (!json.empty()) LogWarn("{} is not a JSON object; the built-in values are used", file_);
        // Keeps root_ an object, so an empty section name can return it as one.
        root_ = nlohmann::ordered_json::object();
    }
}

const nlohmann::ordered_json& TuningFile::Section(std::string_view section) const {
    if (section.empty()) return root_;
    const auto it = root_.find(section);
    if (it == root_.end()) return Empty();
    if (!it->is_object()) {
        LogWarn("{}: \"{}\" is not an object; its defaults are used", file_, section);
        return Empty();
    }
    return *it;
}

// Null means absent, which the readers treat as normal and do not log. The pointer leads into
// root_ and is good only while that stays unchanged.
const nlohmann::ordered_json* TuningFile::Value(std::string_view section, std::string_view key) const {
    const auto& s = Section(section);
    const auto it = s.find(key);
    return it == s.end() ? nullptr : &*it;
}

void TuningFile::Bad(std::string_view section, std::string_view key, std::string_view what) const {
    LogWarn("{}: {}{}{} {}; the default stays", file_, section, section.empty() ? "" : ".", key, what);
}

bool TuningFile::Read(std::string_view section, std::string_view key, float& out) const {
    const auto* v = Value(section, key);
    if (!v) return false;
    // A whole number such as 3 passes here and becomes 3.0.
    if (!v->is_number()) {
        Bad(section, key, "is not a number");
        return false;
    }
    out = v->get<float>();
    return true;
}

bool TuningFile::Read(std::string_view section, std::string_view key, int& out) const {
    const auto* v = Value(section, key);
    if (!v) return false;
    // Tests how the number is written: 3 passes, 3.0 is refused instead of being cut.
    if (!v->is_number_integer()) {
        Bad(section, key, "is not a whole number");
        return false;
    }
    out = v->get<int>();
    return true;
}

bool TuningFile::Read(std::string_view section, std::string_view key, bool& out) const {
    const auto* v = Value(section, key);
    if (!v) return false;
    if (!v->is_boolean()) {
        Bad(section, key, "is not true or false");
        return false;
    }
    out = v->get<bool>();
    return true;
}

bool TuningFile::Read(std::string_view section, std::string_view key, std::string& out) const {
    const auto* v = Value(section, key);
    if (!v) return false;
    if (!v->is_string() || v->get<std::string>().empty()) {
        Bad(section, key, "is not a text");
        return false;
    }
    out = v->get<std::string>();
    return true;
}

bool TuningFile::ReadAtLeast(std::string_view section, std::string_view key, float min, float& out) const {
    // A copy, so a value below min never reaches out.
    float v = out;
    if (!Read(section, key, v)) return false;
    // Negated so that a NaN would be refused too.
    if (!(v >= min)) {
        Bad(section, key, "is below " + std::to_string(min));
        return false;
    }
    out = v;
    return true;
}

bool TuningFile::ReadAtLeast(std::string_view section, std::string_view key, int min, int& out) const {
    int v = out;
    if (!Read(section, key, v)) return false;
    if (v < min) {
        Bad(section, key, "is below " + std::to_string(min));
        return false;
    }
    out = v;
    return true;
}
