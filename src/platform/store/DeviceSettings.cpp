/*
 * Holds typed settings in a map and stores them as one JSON file, where each value is wrapped in
 * an object whose single field names its kind, as in "volume": {"float": 0.5}. Open picks the
 * folder and fills the map, the setters and getters touch only the map, and Save writes the whole
 * map back. Open has to succeed before Save can, because it sets the path Save writes to. Float
 * values pass through a pair of helpers that keep NaN and infinity readable.
 */
#include "store/DeviceSettings.h"

#include "core/Log.h"
#include "store/WebStorage.h"

#include <nlohmann/json.hpp>

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <system_error>

namespace fs = std::filesystem;

namespace {

constexpr const char* kFileName = "device_settings.json";
constexpr int kFormat = 1;

// A file descriptor that closes itself.
class Fd {
public:
    // Takes ownership of `fd`; a negative value from a failed open is accepted and never closed by
    // the destructor.
    explicit Fd(int fd) : fd_(fd) {}
    ~Fd() {
        if (fd_ >= 0) ::close(fd_);
    }
    // A copy would close the same descriptor twice, and by then the number might belong to another
    // file.
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    int get() const { return fd_; }
    // Closes now and reports whether the close succeeded (a failed close can mean lost data on some file systems).
    bool Close() {
        int fd = fd_;
        // Cleared before closing so the destructor does not close the number again, whatever the
        // result.
        fd_ = -1;
        return ::close(fd) == 0;
    }

private:
    int fd_;
};

// write() may take only part of the data, so this loops from where the last call stopped: if 60 of
// 100 bytes went out, the next call offers the remaining 40. A call interrupted by a signal is
// repeated; on any other error errno is left for the caller to log.
bool WriteAll(int fd, const std::string& data) {
    size_t done = 0;
    while (done < data.size()) {
        ssize_t n = ::write(fd, data.data() + done, data.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        done += static_cast<size_t>(n);
    }
    return true;
}

// JSON has no NaN or infinity; those are written as text so every float reads back as it was.
nlohmann::ordered_json FloatToJson(float value) {
    if (std::isnan(value)) return "nan";
    if (std::isinf(value)) return value > 0 ? "inf" : "-inf";
    // Each float has an exact double, so narrowing it again on load returns the same value.
    return static_cast<double>(value);
}

// Takes any JSON number or one of the three words FloatToJson writes. On false, `out` is left
// unset and must not be used.
bool FloatFromJson(const nlohmann::ordered_json& j, float& out) {
    if (j.is_number()) {
        out = static_cast<float>(j.get<double>());
        return true;
    }
    if (j.is_string()) {
        const std::string& s = j.get_ref<const std::string&>();
        if (s == "nan") out = std::numeric_limits<float>::quiet_NaN();
        else if (s == "inf") out = std::numeric_limits<float>::infinity();
        else if (s == "-inf") out = -std::numeric_limits<float>::infinity();
        else return false;
        return true;
    }
    return false;
}

// Renames the file to a time-stamped name beside it and returns that name, or an empty string when
// the rename fails.
std::string MoveAside(const std::string& path) {
    std::time_t now = std::time(nullptr);
    std::tm tm{};
    localtime_r(&now, &tm);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &tm);
    std::string base = path + ".corrupt-" + stamp;
    std::string target = base;
    std::error_code ec;
    // A rename would replace an existing file, so when two files are set aside within one second
    // the later gets "-2", then "-3" and so on.
    for (int n = 2; fs::exists(target, ec); ++n) target = base + "-" + std::to_string(n);
    fs::rename(path, target, ec);
    return ec ? std::string() : target;
}

}  // namespace

DeviceSettings& DeviceSettings::Get() {
    static DeviceSettings settings;
    return settings;
}

bool DeviceSettings::Open(const std::string& directory) {
    // Everything is reset first, so a failed Open leaves no path behind and Save refuses to write
    // instead of using the previous folder.
    values_.clear();
    directory_.clear();
    path_.clear();
    std::error_code ec;
    if (directory.empty() || (fs::create_directories(directory, ec), !fs::is_directory(directory, ec))) {
        LogWarn("Open Failed (cannot use settings folder \"{}\"{}{})", directory, ec ? ": " : "",
                ec ? ec.message() : std::string());
        return false;
    }
    directory_ = directory;
    path_ = (fs::path(directory) / kFileName).string();

    std::ifstream in(path_, std::ios::binary);
    if (!in) return true;  // first start: nothing stored yet
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    in.close();

    // With exceptions turned off, malformed text yields a discarded value, which the next check
    // treats like a wrong layout.
    nlohmann::ordered_json doc = nlohmann::ordered_json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object() || !doc.contains("values") || !doc["values"].is_object()) {
        // Moved away before anything else, since the next Save would otherwise replace the damaged
        // file. `path_` stays set, so that Save creates a new one.
        std::string moved = MoveAside(path_);
        if (moved.empty())
            LogWarn("The device settings file {} is damaged and could not be moved aside; starting from defaults",
                    path_);
        else
            LogWarn("The device settings file {} is damaged; it was moved to {} and defaults are used", path_, moved);
        return true;
    }

    int skipped = 0;
    for (const auto& [key, entry] : doc["values"].items()) {
        float f;
        // Exactly one field is allowed, so an entry can't claim two kinds at once. A bad entry is
        // dropped alone and the others still load.
        if (!entry.is_object() || entry.size() != 1) {
            ++skipped;
        } else if (entry.contains("float") && FloatFromJson(entry["float"], f)) {
            values_[key] = f;
        } else if (entry.contains("int") && entry["int"].is_number_integer() &&
                   entry["int"].get<int64_t>() >= std::numeric_limits<int32_t>::min() &&
                   entry["int"].get<int64_t>() <= std::numeric_limits<int32_t>::max()) {
            // The range was checked above as 64-bit, so narrowing is exact; 3000000000 is over
            // 2147483647 and is skipped rather than wrapped.
            values_[key] = static_cast<int32_t>(entry["int"].get<int64_t>());
        } else if (entry.contains("text") && entry["text"].is_string()) {
            values_[key] = entry["text"].get<std::string>();
        } else {
            ++skipped;
        }
    }
    if (skipped > 0) LogWarn("Device settings: {} unreadable entries in {} were dropped", skipped, path_);
    return true;
}

std::string DeviceSettings::Path() const { return path_; }

// Setting a key again replaces its kind as well as its value.
void DeviceSettings::SetFloat(std::string_view key, float value) { values_.insert_or_assign(std::string(key), value); }

void DeviceSettings::SetInt(std::string_view key, int32_t value) { values_.insert_or_assign(std::string(key), value); }

void DeviceSettings::SetString(std::string_view key, std::string_view value) {
    values_.insert_or_assign(std::string(key), std::string(value));
}

// Kinds are not converted: after SetInt("x", 3), GetFloat("x", 1.5f) returns 1.5. The map's
// transparent comparison lets the lookup use the view without building a string.
float DeviceSettings::GetFloat(std::string_view key, float def) const {
    auto it = values_.find(key);
    if (it == values_.end()) return def;
    const float* v = std::get_if<float>(&it->second);
    return v ? *v : def;
}

int32_t DeviceSettings::GetInt(std::string_view key, int32_t def) const {
    auto it = values_.find(key);
    if (it == values_.end()) return def;
    const int32_t* v = std::get_if<int32_t>(&it->second);
    return v ? *v : def;
}

std::string DeviceSettings::GetString(std::string_view key, std::string_view def) const {
    auto it = values_.find(key);
    if (it == values_.end()) return std::string(def);
    const std::string* v = std::get_if<std::string>(&it->second);
    return v ? *v : std::string(def);
}

bool DeviceSettings::HasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

// An absent key is ignored. The file keeps the old entry until the next Save.
void DeviceSettings::DeleteKey(std::string_view key) {
    auto it = values_.find(key);
    if (it != values_.end()) values_.erase(it);
}

void DeviceSettings::DeleteAll() { values_.clear(); }

bool DeviceSettings::Save() {
    if (path_.empty()) {
        LogWarn("Save Failed (device settings have no folder; call Open first)");
        return false;
    }
    nlohmann::ordered_json values = nlohmann::ordered_json::object();
    for (const auto& [key, value] : values_) {
        // The doubled braces build an object with one name and value pair, the shape Open expects.
        if (const float* f = std::get_if<float>(&value)) values[key] = {{"float", FloatToJson(*f)}};
        else if (const int32_t* i = std::get_if<int32_t>(&value)) values[key] = {{"int", *i}};
        else values[key] = {{"text", std::get<std::string>(value)}};
    }
    nlohmann::ordered_json doc = {{"format", kFormat}, {"values", std::move(values)}};
    std::string text;
    // dump() throws when a string is not valid UTF-8. Building the text before opening a file
    // means such a failure leaves the disk untouched.
    try {
        text = doc.dump(1, '\t');
    } catch (const nlohmann::json::exception& e) {
        LogWarn("Save Failed ({})", e.what());
        return false;
    }
    text += '\n';

    // Kept in the same folder because rename can only replace a file atomically within one file
    // system.
    std::string temp = path_ + ".tmp";
    // O_TRUNC discards whatever an interrupted Save may have left under this name.
    Fd fd(::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644));
    if (fd.get() < 0) {
        LogWarn("Save Failed ({}: {})", temp, std::strerror(errno));
        return false;
    }
    // Synced before the rename: otherwise a crash could leave the new name pointing at an empty file.
    if (!WriteAll(fd.get(), text) || ::fsync(fd.get()) != 0 || !fd.Close()) {
        LogWarn("Save Failed ({}: {})", temp, std::strerror(errno));
        ::unlink(temp.c_str());
        return false;
    }
    // Up to this point the old settings file has not been touched, so each earlier failure leaves
    // it as it was.
    if (::rename(temp.c_str(), path_.c_str()) != 0) {
        LogWarn("Save Failed ({}: {})", path_, std::strerror(errno));
        ::unlink(temp.c_str());
        return false;
    }
    Fd dir(::open(directory_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.get() >= 0) ::fsync(dir.get());  // makes the rename itself durable; best effort
    // Comes after the rename, when the new file already stands under its final name.
    WebStorage::Persist();
    return true;
}
