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
