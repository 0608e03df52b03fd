#pragma once
// Reads the values of one tuning file (data/run.json, data/skills.json): a value that is present but of the
// wrong type is logged with the file, the section and the key, and the default kept; a section that is not
// an object is logged and read as empty. Nothing is thrown.

#include <nlohmann/json.hpp>

#include <string>
#include <string_view>

class TuningReader {
public:
    using Json = nlohmann::ordered_json;

    // `file`: the file's name as the log lines give it ("run.json").
    explicit TuningReader(std::string file) : file_(std::move(file)) {}

    // obj[key] into `out` when present; `where` names obj in the log line ("stage", "blackhole.area").
    void Read(const Json& obj, std::string_view where, const char* key, float& out) const;
    void Read(const Json& obj, std::string_view where, const char* key, int& out) const;
    void Read(const Json& obj, std::string_view where, const char* key, bool& out) const;
    // root[name] when it is an object, else an empty object.
    const Json& Section(const Json& root, const std::string& name) const;

private:
    std::string file_;
};
