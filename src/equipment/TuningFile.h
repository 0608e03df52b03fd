#pragma once
// Reads the tuning values of one data file (data/<name>.json) over defaults the code already holds: every
// value is optional, one of the wrong kind is logged with its file, section and key and the default stays.
// The tunings of the bosses and the zones use it; a broken or missing file gives the built-in values.
//
//     TuningFile f("zones.json", text);
//     f.Read("zone", "width", t.zoneWidth);
//
// Sections are top-level objects; "" reads a key of the top level itself. With a problem list (the data
// check, --check-data) every value refused is also written there, in Korean, with file and key.
//
// Files whose values sit deeper (skills.json: a skill's "area" inside its section) read any object of the
// file with ReadIn and SectionIn; those values keep to the range every tuning number keeps to (numbers within
// +-1 000 000, whole numbers from 0), refused as DataFields refuses a field. The one reader of the tuning
// files.

#include "equipment/DataProblem.h"

#include <nlohmann/json.hpp>

#include <string>
#include <string_view>
#include <vector>

class TuningFile {
public:
    // Parses `json`; anything but a JSON object is logged (and listed) and treated as empty.
    TuningFile(std::string fileName, std::string_view json, std::vector<DataProblem>* problems = nullptr);

    bool Read(std::string_view section, std::string_view key, float& out) const;
    bool Read(std::string_view section, std::string_view key, int& out) const;
    bool Read(std::string_view section, std::string_view key, bool& out) const;
    bool Read(std::string_view section, std::string_view key, std::string& out) const;
    // Like Read, but a value below `min` is logged and the default kept (sizes, times, counts).
    bool ReadAtLeast(std::string_view section, std::string_view key, float min, float& out) const;
    bool ReadAtLeast(std::string_view section, std::string_view key, int min, int& out) const;

    // The section's object (an empty object when it is missing or not an object).
    const nlohmann::ordered_json& Section(std::string_view section) const;

    // obj[key] into `out` when present and within the range above; `where` names obj in the message
    // ("stage", "blackhole.area").
    void ReadIn(const nlohmann::ordered_json& obj, std::string_view where, const char* key, float& out) const;
    void ReadIn(const nlohmann::ordered_json& obj, std::string_view where, const char* key, int& out) const;
    void ReadIn(const nlohmann::ordered_json& obj, std::string_view where, const char* key, bool& out) const;
    // The same for a number that cannot be below 0 (a radius, a range, a duration, a speed, a factor).
    void ReadNonNegativeIn(const nlohmann::ordered_json& obj, std::string_view where, const char* key, float& out) const;
    // obj[name] when it is an object; one that is not is refused ("객체가 아닙니다") and read as empty.
    const nlohmann::ordered_json& SectionIn(const nlohmann::ordered_json& obj, const std::string& name) const;
    const std::string& fileName() const { return file_; }
    // Notes a problem of `entry` (logged, and listed when there is a list).
    void Problem(std::string_view entry, std::string_view message) const;

private:
    const nlohmann::ordered_json* Value(std::string_view section, std::string_view key) const;
    void Bad(std::string_view section, std::string_view key, std::string_view what) const;
    std::string file_;
    std::vector<DataProblem>* problems_ = nullptr;
    nlohmann::ordered_json root_;
};
