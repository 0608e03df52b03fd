#pragma once
// Debug log for the whole game. Lines are written as the game's own code words them; spdlog adds the time.
// Use LogDebug for the internal notes ("... Failed (msg)" and friends), LogWarn for bad data that the game
// answers with a default, LogError for things a player would notice.

#include <spdlog/spdlog.h>

#include <string_view>

namespace logdetail {
// Set up the default logger once (console, or a file when ARROWSTORM_LOG names one).
void EnsureLogger();
}

template <class... Args>
void LogDebug(spdlog::format_string_t<Args...> fmt, Args&&... args) {
    logdetail::EnsureLogger();
    spdlog::debug(fmt, std::forward<Args>(args)...);
}
template <class... Args>
void LogInfo(spdlog::format_string_t<Args...> fmt, Args&&... args) {
    logdetail::EnsureLogger();
    spdlog::info(fmt, std::forward<Args>(args)...);
}
template <class... Args>
void LogWarn(spdlog::format_string_t<Args...> fmt, Args&&... args) {
    logdetail::EnsureLogger();
    spdlog::warn(fmt, std::forward<Args>(args)...);
}
template <class... Args>
void LogError(spdlog::format_string_t<Args...> fmt, Args&&... args) {
    logdetail::EnsureLogger();
    spdlog::error(fmt, std::forward<Args>(args)...);
}

// Level by name: "debug", "info", "warn", "error", "off". Unknown names leave the level as it is.
void SetLogLevel(std::string_view level);
