/*
 * Reads typed, range-checked values from one JSON entry. Each reader looks its key up through
 * Present, then tests type and limits, and writes `out` only when all of that holds, so a caller's
 * default survives a missing or bad field. Findings go through Problem, which marks the entry as
 * failed, to Report, which appends to the caller's list or, without one, logs a warning.
 */
#include "equipment/DataFields.h"

#include "platform/core/Log.h"

#include <cmath>
#include <cstdio>

// The upper limit is inclusive in both forms: above 0 up to 1 reads "0 초과 1 이하".
std::string DataRange::ToString() const {
    return DataFields::Number(min) + (aboveMin ? " 초과 " : " 이상 ") + DataFields::Number(max) + " 이하";
}

DataFields::DataFields(const Json& entry, std::string file, std::string entryName, std::vector<DataProblem>* problems)
    : entry_(entry), file_(std::move(file)), entryName_(std::move(entryName)), problems_(problems) {
    // The only message for such an entry, since Present reports no missing fields when the entry
    // is not an object.
    if (!entry_.is_object()) Problem("객체가 아닙니다");
}

// Drops trailing zeros: 30.0 gives "30" and 0.25 gives "0.25".
std::string DataFields::Number(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.10g", v);
    return buf;
}

void DataFields::Report(std::vector<DataProblem>* problems, std::string file, std::string entry, std::string message) {
    if (problems) {
        problems->push_back({std::move(file), std::move(entry), std::move(message)});
        return;
    }
    LogWarn("{}, {}: {} (the built-in value stands in)", file, entry, message);
}

void DataFields::Problem(std::string message) {
    // Set even when there is no list and the finding is merely logged.
    ok_ = false;
    Report(problems_, file_, entryName_, std::move(message));
}

const DataFields::Json* DataFields::Find(const char* key) const {
    if (!entry_.is_object()) return nullptr;
    const auto it = entry_.find(key);
    return it == entry_.end() ? nullptr : &*it;
}

const DataFields::Json* DataFields::Present(const char* key, bool required) {
    const Json* v = Find(key);
    if (!v && required && entry_.is_object()) Problem(std::string("필드 \"") + key + "\"이(가) 없습니다");
    return v;
}

bool DataFields::Float(const char* key, float& out, DataRange range, bool required) {
    const Json* v = Present(key, required);
    if (!v) return false;
    if (!v->is_number()) {
        Problem(std::string("\"") + key + "\"은(는) 숫자여야 합니다");
        return false;
    }
    // Compared as a double, before any conversion: a value beyond the float range must not reach a cast. Then
    // as the float the game keeps: 0.03 is above 0.03f as a double, but becomes 0.03f itself.
    const double d = v->get<double>();
    if (!std::isfinite(d) || !range.Contains(d) || !range.Contains(static_cast<float>(d))) {
        Problem(std::string("\"") + key + "\" 값 " + Number(d) + "은(는) 허용 범위(" + range.ToString() + ") 밖입니다");
        return false;
    }
    out = static_cast<float>(d);
    return true;
}

bool DataFields::Int(const char* key, int& out, DataRange range, bool required) {
    const Json* v = Present(key, required);
    if (!v) return false;
    if (!v->is_number_integer()) {
        Problem(std::string("\"") + key + "\"은(는) 정수여야 합니다");
        return false;
    }
    // The library stores unsigned and signed integers apart. Reading 18446744073709551615 as
    // signed would give -1, which could pass a range check.
    const double d = v->is_number_unsigned() ? static_cast<double>(v->get<uint64_t>()) : static_cast<double>(v->get<int64_t>());
    if (!range.Contains(d)) {
        Problem(std::string("\"") + key + "\" 값 " + Number(d) + "은(는) 허용 범위(" + range.ToString() + ") 밖입니다");
        return false;
    }
    // The caller's range has to lie within int for this cast to be defined.
    out = static_cast<int>(d);
    return true;
}

bool DataFields::Bool(const char* key, bool& out, bool required) {
    const Json* v = Present(key, required);
    if (!v) return false;
    if (!v->is_boolean()) {
        Problem(std::string("\"") + key + "\"은(는) true 또는 false여야 합니다");
        return false;
    }
    out = v->get<bool>();
    return true;
}

bool DataFields::Text(const char* key, std::string& out, bool required, bool allowEmpty) {
    const Json* v = Present(key, required);
    if (!v) return false;
    if (!v->is_string()) {
        Problem(std::string("\"") + key + "\"은(는) 문자열이어야 합니다");
        return false;
    }
    // Applies to optional fields too: one that is present but empty is a problem unless allowEmpty
    // is set.
    if (!allowEmpty && v->get_ref<const std::string&>().empty()) {
        Problem(std::string("\"") + key + "\"이(가) 비어 있습니다");
        return false;
    }
    out = v->get<std::string>();
    return true;
}
