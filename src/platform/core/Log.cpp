#include "core/Log.h"

#include <spdlog/sinks/basic_file_sink.h>
#include <spdlog/sinks/stdout_color_sinks.h>

#include <cstdlib>
#include <mutex>

namespace logdetail {
void EnsureLogger() {
    static std::once_flag once;
    std::call_once(once, [] {
        std::shared_ptr<spdlog::logger> logger;
        if (const char* path = std::getenv("ARROWSTORM_LOG"); path && *path) {
            try {
                logger = spdlog::basic_logger_mt("arrowstorm", path, true);
            } catch (const spdlog::spdlog_ex&) {
                logger.reset();  // an unwritable log file falls back to the console
            }
        }
        if (!logger) logger = spdlog::stderr_color_mt("arrowstorm");
        logger->set_pattern("[%H:%M:%S.%e] %^%l%$ %v");
        logger->set_level(spdlog::level::warn);
        if (const char* level = std::getenv("ARROWSTORM_LOG_LEVEL"); level && *level)
            logger->set_level(spdlog::level::from_str(level));
        spdlog::set_default_logger(logger);
    });
}
}  // namespace logdetail

void SetLogLevel(std::string_view level) {
    logdetail::EnsureLogger();
    auto parsed = spdlog::level::from_str(std::string(level));
    // from_str answers "off" for names it does not know; only take "off" when it was asked for.
    if (parsed == spdlog::level::off && level != "off") return;
    spdlog::set_level(parsed);
}
