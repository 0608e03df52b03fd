#include "shell/TuningReader.h"

#include "platform/core/Log.h"

void TuningReader::Read(const Json& obj, std::string_view where, const char* key, float& out) const {
    if (!obj.contains(key)) return;
    const auto& v = obj.at(key);
    if (v.is_number()) {
        out = v.get<float>();
        return;
    }
    LogWarn("{}: {}.{} is not a number; keeping {}", file_, where, key, out);
}

void TuningReader::Read(const Json& obj, std::string_view where, const char* key, int& out) const {
    if (!obj.contains(key)) return;
    const auto& v = obj.at(key);
    if (v.is_number_integer()) {
        out = v.get<int>();
        return;
    }
    LogWarn("{}: {}.{} is not a whole number; keeping {}", file_, where, key, out);
}

void TuningReader::Read(const Json& obj, std::string_view where, const char* key, bool& out) const {
    if (!obj.contains(key)) return;
    const auto& v = obj.at(key);
    if (v.is_boolean()) {
        out = v.get<bool>();
        return;
    }
    LogWarn("{}: {}.{} is not true or false; keeping {}", file_, where, key, out);
}

const TuningReader::Json& TuningReader::Section(const Json& root, const std::string& name) const {
    static const Json empty = Json::object();
    if (!root.contains(name)) return empty;
    const auto& s = root.at(name);
    if (!s.is_object()) {
        LogWarn("{}: \"{}\" is not an object; using defaults for it", file_, name);
        return empty;
    }
    return s;
}
