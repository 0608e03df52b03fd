/*
 * Checks single tuning values by handing each to a short-lived DataFields, which gets the file
 * name, the section and the current problem list. That list is one pointer shared by every reader,
 * so a Collect redirects the reports of readers that already exist, such as constants at file
 * scope.
 */
#include "shell/TuningReader.h"

#include "equipment/DataFields.h"

#include <cmath>

namespace {
// Null means problems are logged.
std::vector<DataProblem>* g_collect = nullptr;
// Every tuning number keeps to this: far beyond any size, speed or time the game uses, and well inside a
// float, so nothing read here overflows a conversion.
constexpr double kLimit = 1e6;
}  // namespace

// Remembers the outer list, so collectors can nest; they must end in reverse order of creation.
TuningReader::Collect::Collect(std::vector<DataProblem>* problems) : previous_(g_collect) { g_collect = problems; }
TuningReader::Collect::~Collect() { g_collect = previous_; }

void TuningReader::Problem(std::string_view where, std::string message) const {
    DataFields::Report(g_collect, file_, std::string(where), std::move(message));
}

void TuningReader::Read(const Json& obj, std::string_view where, const char* key, float& out) const {
    DataFields r(obj, file_, std::string(where), g_collect);
    r.Float(key, out, DataRange::Between(-kLimit, kLimit));
}

void TuningReader::ReadNonNegative(const Json& obj, std::string_view where, const char* key, float& out) const {
    DataFields r(obj, file_, std::string(where), g_collect);
    r.Float(key, out, DataRange::Between(0, kLimit));
}

void TuningReader::Read(const Json& obj, std::string_view where, const char* key, int& out) const {
    DataFields r(obj, file_, std::string(where), g_collect);
    r.Int(key, out, DataRange::Between(0, kLimit));
}

void TuningReader::Read(const Json& obj, std::string_view where, const char* key, bool& out) const {
    DataFields r(obj, file_, std::string(where), g_collect);
    r.Bool(key, out);
}

const TuningReader::Json& TuningReader::Section(const Json& root, const std::string& name) const {
    static const Json empty = Json::object();
    // An absent section is normal and not reported; one of the wrong type is.
    if (!root.is_object() || !root.contains(name)) return empty;
    const auto& s = root.at(name);
    if (!s.is_object()) {
        Problem(name, "객체가 아닙니다");
        return empty;
    }
    return s;
}
