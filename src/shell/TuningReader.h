#pragma once
// Reads the values of one tuning file (data/skills.json): a value that is present but of the wrong type or
// outside the range every such value keeps to (numbers within +-1 000 000, whole numbers counts from 0) is
// refused with the file, the section and the key, and the default kept; a section that is not an object is
// refused and read as empty. Nothing is thrown. Refusals are logged, or collected while a Collect is alive
// (the data check).

#include <nlohmann/json.hpp>

#include <string>
#include <string_view>
#include <vector>

struct DataProblem;

class TuningReader {
public:
    using Json = nlohmann::ordered_json;

    // `file`: the file's name as the log lines give it ("run.json").
    explicit TuningReader(std::string file) : file_(std::move(file)) {}

    // obj[key] into `out` when present; `where` names obj in the log line ("stage", "blackhole.area").
    void Read(const Json& obj, std::string_view where, const char* key, float& out) const;
    void Read(const Json& obj, std::string_view where, const char* key, int& out) const;
    void Read(const Json& obj, std::string_view where, const char* key, bool& out) const;
    // The same for a number that cannot be below 0 (a radius, a range, a duration, a speed, a factor).
    void ReadNonNegative(const Json& obj, std::string_view where, const char* key, float& out) const;
    // root[name] when it is an object, else an empty object.
    const Json& Section(const Json& root, const std::string& name) const;
    // A problem of this file's entry `where` (a section), refused as the readers refuse theirs.
    void Problem(std::string_view where, std::string message) const;

    // While alive, every reader's problems go to `problems` instead of the log.
    class Collect {
    public:
        explicit Collect(std::vector<DataProblem>* problems);
        ~Collect();
        Collect(const Collect&) = delete;
        Collect& operator=(const Collect&) = delete;

    private:
        std::vector<DataProblem>* previous_;
    };

private:
    std::string file_;
};
