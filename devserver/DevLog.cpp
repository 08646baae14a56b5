/*
 * Creates the logger on first use, reusing one already registered because spdlog refuses a
 * duplicate name.
 */
#include "DevLog.h"

#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

std::shared_ptr<spdlog::logger> DevLog() {
    static const std::shared_ptr<spdlog::logger> logger = [] {
        auto existing = spdlog::get("devserver");
        return existing ? existing : spdlog::stderr_color_mt("devserver");
    }();
    return logger;
}
