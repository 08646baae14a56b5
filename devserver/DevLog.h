#pragma once

#include <spdlog/logger.h>

#include <memory>

// The development server's logger. It writes to stderr so stdout stays free for
// the port lines that launch scripts read.
std::shared_ptr<spdlog::logger> DevLog();
