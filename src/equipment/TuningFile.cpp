/*
 * Holds one parsed tuning file and lays its values over defaults the caller passes in. The
 * constructor leaves root_ an object whatever the text was, so lookups can rely on that. A Read
 * goes through Value and Section, tests the type, and writes the caller's variable only if the
 * value is accepted; refusals go through Bad to Problem, which logs and fills the optional list.
 * The ReadIn functions take an object, such as one from Section, and leave the checks to
 * DataFields. References from Section point into this object or a shared empty one, so they must
 * not be kept longer than the TuningFile.
 */
#include "equipment/TuningFile.h"

#include "equipment/DataFields.h"
#include "platform/core/Log.h"

namespace {
// A bound as a designer wrote it: 0.05, not 0.050000.
std::string Numbers(float v) {
    // to_string gives six decimals, so 0.05 becomes "0.050000" and then "0.05". For 10 the loop
    // stops at the point, "10.", which keeps the zero of the whole part; the next step drops the
    // point.
    std::string s = std::to_string(v);
    while (!s.empty() && s.back() == '0') s.pop_back();
    if (!s.empty() && s.back() == '.') s.pop_back();
    return s;
}

// Every tuning number read with ReadIn keeps to this: far beyond any size, speed or time the game uses, and
// well inside a float, so nothing read here overflows a conversion.
constexpr double kLimit = 1e6;

const nlohmann::ordered_json& Empty() {
    static const nlohmann::ordered_json empty = nlohmann::ordered_json::object();
    return empty;
}
}  // namespace

TuningFile::TuningFile(std::string fileName, std::string_view json, std::vector<DataProblem>* problems)
    : file_(std::move(fileName)), problems_(problems) {
    // Without exceptions, malformed text yields a discarded value, which the next test treats like
    // a list or a bare number.
    root_ = nlohmann::ordered_json::parse(json, nullptr, /*allow_exceptions=*/false);
    if (root_.is_discarded() || !root_.is_object()) {
        // Empty text means no values and falls back to the defaults without a warning.
        if (!json.empty()) {
            LogWarn("{} is not a JSON object; the built-in values are used", file_);
            if (problems_) problems_->push_back({file_, "(파일 전체)", "JSON 객체가 아닙니다"});
        }
        root_ = nlohmann::ordered_json::object();
    }
}

void TuningFile::Problem(std::string_view entry, std::string_view message) const {
    LogWarn("{}: {}: {}", file_, entry, message);
    if (problems_) problems_->push_back({file_, std::string(entry), std::string(message)});
}

const nlohmann::ordered_json& TuningFile::Section(std::string_view section) const {
    if (section.empty()) return root_;
    const auto it = root_.find(section);
    // A missing section is normal and stays silent; one of the wrong type is reported on each
    // call.
    if (it == root_.end()) return Empty();
    if (!it->is_object()) {
        Problem(section, "객체가 아닙니다 (기본값을 씁니다)");
        return Empty();
    }
    return *it;
}

const nlohmann::ordered_json* TuningFile::Value(std::string_view section, std::string_view key) const {
    const auto& s = Section(section);
    const auto it = s.find(key);
    return it == s.end() ? nullptr : &*it;
}

void TuningFile::Bad(std::string_view section, std::string_view key, std::string_view what) const {
    // "zone" and "width" give "zone.width"; a top-level key stands without the point.
    Problem(std::string(section) + (section.empty() ? "" : ".") + std::string(key), std::string(what) + " (기본값을 씁니다)");
}

bool TuningFile::Read(std::string_view section, std::string_view key, float& out) const {
    const auto* v = Value(section, key);
    if (!v) return false;
    if (!v->is_number()) {
        Bad(section, key, "숫자가 아닙니다");
        return false;
    }
    out = v->get<float>();
    return true;
}

bool TuningFile::Read(std::string_view section, std::string_view key, int& out) const {
    const auto* v = Value(section, key);
    if (!v) return false;
    if (!v->is_number_integer()) {
        Bad(section, key, "정수가 아닙니다");
        return false;
    }
    out = v->get<int>();
    return true;
}

bool TuningFile::Read(std::string_view section, std::string_view key, bool& out) const {
    const auto* v = Value(section, key);
    if (!v) return false;
    if (!v->is_boolean()) {
        Bad(section, key, "참/거짓이 아닙니다");
        return false;
    }
    out = v->get<bool>();
    return true;
}

bool TuningFile::Read(std::string_view section, std::string_view key, std::string& out) const {
    const auto* v = Value(section, key);
    if (!v) return false;
    // Empty text is refused like a wrong type, so it cannot blank a default.
    if (!v->is_string() || v->get<std::string>().empty()) {
        Bad(section, key, "글자가 아닙니다");
        return false;
    }
    out = v->get<std::string>();
    return true;
}

bool TuningFile::ReadAtLeast(std::string_view section, std::string_view key, float min, float& out) const {
    // Read accepts by type alone, so it fills a copy; a number below `min` then never reaches
    // `out`.
    float v = out;
    if (!Read(section, key, v)) return false;
    // Written as a negation so that NaN is refused too. A value equal to `min` is accepted.
    if (!(v >= min)) {
        Bad(section, key, "값이 " + Numbers(min) + "보다 작습니다");
        return false;
    }
    out = v;
    return true;
}

bool TuningFile::ReadAtLeast(std::string_view section, std::string_view key, int min, int& out) const {
    int v = out;
    if (!Read(section, key, v)) return false;
    if (v < min) {
        Bad(section, key, "값이 " + std::to_string(min) + "보다 작습니다");
        return false;
    }
    out = v;
    return true;
}

void TuningFile::ReadIn(const nlohmann::ordered_json& obj, std::string_view where, const char* key, float& out) const {
    DataFields r(obj, file_, std::string(where), problems_);
    r.Float(key, out, DataRange::Between(-kLimit, kLimit));
}

void TuningFile::ReadNonNegativeIn(const nlohmann::ordered_json& obj, std::string_view where, const char* key,
                                   float& out) const {
    DataFields r(obj, file_, std::string(where), problems_);
    r.Float(key, out, DataRange::Between(0, kLimit));
}

void TuningFile::ReadIn(const nlohmann::ordered_json& obj, std::string_view where, const char* key, int& out) const {
    DataFields r(obj, file_, std::string(where), problems_);
    // Unlike the float form, the range here starts at 0, so a whole number such as -1 is out of
    // range.
    r.Int(key, out, DataRange::Between(0, kLimit));
}

void TuningFile::ReadIn(const nlohmann::ordered_json& obj, std::string_view where, const char* key, bool& out) const {
    DataFields r(obj, file_, std::string(where), problems_);
    r.Bool(key, out);
}

const nlohmann::ordered_json& TuningFile::SectionIn(const nlohmann::ordered_json& obj, const std::string& name) const {
    if (!obj.is_object() || !obj.contains(name)) return Empty();
    // The result refers into `obj`, so `obj` must outlive it.
    const auto& s = obj.at(name);
    if (!s.is_object()) {
        Problem(name, "객체가 아닙니다");
        return Empty();
    }
    return s;
}
