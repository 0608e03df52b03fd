#pragma once
// Reads the fields of one entry of a game data file with their types and allowed ranges. A field that is
// missing (when required), of the wrong type or outside its range is refused: the value already in `out`
// (the default) stays, and the problem is recorded with the file and the entry, or logged when nobody
// collects problems (the game reading its files after the start-up check passed).
//
// The readers of every data file go through this, so `--check-data` and the game refuse the same values.

#include "equipment/DataProblem.h"

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

// An allowed range of numbers. `min` itself is allowed unless `aboveMin` (then only values above it).
struct DataRange {
    double min = 0;
    double max = 0;
    bool aboveMin = false;

    static DataRange Between(double min, double max) { return {min, max, false}; }
    // More than 0, at most `max`: sizes, radii, intervals.
    static DataRange Positive(double max) { return {0, max, true}; }
    bool Contains(double v) const { return (aboveMin ? v > min : v >= min) && v <= max; }
    // "0 초과 20 이하", "0 이상 1000 이하"
    std::string ToString() const;
};

class DataFields {
public:
    using Json = nlohmann::ordered_json;

    // `problems` may be null: problems are then logged as warnings.
    DataFields(const Json& entry, std::string file, std::string entryName, std::vector<DataProblem>* problems);

    // Each returns true when the field was there, of the right type and in range (and was taken).
    bool Float(const char* key, float& out, DataRange range, bool required = false);
    bool Int(const char* key, int& out, DataRange range, bool required = false);
    bool Bool(const char* key, bool& out, bool required = false);
    // An empty text is refused unless `allowEmpty`.
    bool Text(const char* key, std::string& out, bool required = false, bool allowEmpty = false);
    // The field's value when present (any type), else null.
    const Json* Find(const char* key) const;

    bool IsObject() const { return entry_.is_object(); }
    // Records a problem of this entry.
    void Problem(std::string message);
    // No problem recorded through this reader.
    bool Ok() const { return ok_; }
    const std::string& entryName() const { return entryName_; }

    // Records or logs a problem of any entry of `file`.
    static void Report(std::vector<DataProblem>* problems, std::string file, std::string entry, std::string message);
    // A number as the data gives it ("600", "0.25", "1e+10") for messages.
    static std::string Number(double v);

private:
    const Json* Present(const char* key, bool required);

    const Json& entry_;
    std::string file_;
    std::string entryName_;
    std::vector<DataProblem>* problems_;
    bool ok_ = true;
};
