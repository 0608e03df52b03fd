#pragma once
// The device's stored settings: a small typed key-value space (float, int, text) kept apart from the save
// store, in its own file "device_settings.json" in the preference folder. Changes live in memory until Save()
// writes them all at once (written to a temporary file, synced, then renamed over the old one, so a crash
// leaves either the old or the new settings, never a mix). Keys are case-sensitive. Main thread only.

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <variant>

class DeviceSettings {
public:
    // The process-wide settings. Open it once at start-up; until then values live in memory only.
    static DeviceSettings& Get();

    // Loads the settings file in `directory` (created if needed), dropping whatever is in memory. A missing
    // file gives empty settings; a damaged one is moved aside (the log names the new path) and empty settings
    // are used. Returns false only when the folder cannot be used; values then stay in memory and Save fails.
    bool Open(const std::string& directory);
    // The settings file path (empty before Open).
    std::string Path() const;

    void SetFloat(std::string_view key, float value);
    void SetInt(std::string_view key, int32_t value);
    void SetString(std::string_view key, std::string_view value);
    // The stored value, or `def` when the key is absent or holds another kind.
    float GetFloat(std::string_view key, float def = 0.0f) const;
    int32_t GetInt(std::string_view key, int32_t def = 0) const;
    std::string GetString(std::string_view key, std::string_view def = {}) const;
    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();

    // Writes every value to the file. False (logged as "Save Failed (<message>)") when it could not be
    // written; the values stay in memory and a later Save may succeed.
    bool Save();

private:
    DeviceSettings() = default;
    using Value = std::variant<float, int32_t, std::string>;
    std::map<std::string, Value, std::less<>> values_;
    std::string directory_;
    std::string path_;
};
