#include "platform/Log.h"

#include <spdlog/async.h>
#include <spdlog/sinks/basic_file_sink.h>
#include <spdlog/sinks/stdout_sinks.h>
#include <spdlog/spdlog.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>

namespace Platform::Log {
namespace {

constexpr const char* kLoggerName = "harlowpine";

std::mutex gMutex; // guards the logger, its pool and the capture sink
std::shared_ptr<spdlog::details::thread_pool> gPool;
std::shared_ptr<spdlog::logger> gLogger;
std::atomic<bool> gHasLogger{false};
std::atomic<std::vector<std::string>*> gCapture{nullptr};

void Emit(spdlog::level::level_enum level, const char* prefix, const std::string& line) {
    if (gCapture.load(std::memory_order_acquire) != nullptr) {
        std::lock_guard lock(gMutex);
        if (auto* sink = gCapture.load()) sink->push_back(prefix + line);
    }
    if (!gHasLogger.load(std::memory_order_acquire)) return;
    std::shared_ptr<spdlog::logger> logger;
    {
        std::lock_guard lock(gMutex);
        logger = gLogger;
    }
    if (!logger) return;
    if (*prefix == '\0') {
        logger->log(level, spdlog::string_view_t(line));
    } else {
        logger->log(level, "{}{}", prefix, line);
    }
}

} // namespace

void Init(const std::string& filePath, bool toStderr) {
    Shutdown();
    std::vector<spdlog::sink_ptr> sinks;
    std::string failure;
    if (!filePath.empty()) {
        try {
            sinks.push_back(std::make_shared<spdlog::sinks::basic_file_sink_mt>(filePath, false));
        } catch (const spdlog::spdlog_ex& e) {
            failure = std::string("cannot open log file ") + filePath + ": " + e.what();
        }
    }
    if (toStderr || !failure.empty()) sinks.push_back(std::make_shared<spdlog::sinks::stderr_sink_mt>());
    if (sinks.empty()) return;

    // One background thread formats and writes; a full queue blocks the
    // writer rather than losing lines.
    auto pool = std::make_shared<spdlog::details::thread_pool>(1 << 16, 1);
    auto logger = std::make_shared<spdlog::async_logger>(kLoggerName, sinks.begin(), sinks.end(), pool,
                                                         spdlog::async_overflow_policy::block);
    logger->set_pattern("%H:%M:%S.%e %v");
    logger->set_level(spdlog::level::info);
    logger->flush_on(spdlog::level::warn);
    spdlog::register_logger(logger);
    spdlog::flush_every(std::chrono::seconds(1));
    {
        std::lock_guard lock(gMutex);
        gPool = pool;
        gLogger = logger;
    }
    gHasLogger.store(true, std::memory_order_release);
    if (!failure.empty()) Warn(failure);
}

std::string ServerText(std::string_view text) {
    const bool cut = text.size() > kServerTextLimit;
    size_t keep = cut ? kServerTextLimit : text.size();
    // Not inside a UTF-8 sequence.
    while (cut && keep > 0 && (static_cast<unsigned char>(text[keep]) & 0xc0) == 0x80)
        --keep;
    const std::string_view shown = text.substr(0, keep);
    std::string out;
    out.reserve(shown.size() + 32);
    static constexpr char kHex[] = "0123456789abcdef";
    for (const char ch : shown) {
        const auto c = static_cast<unsigned char>(ch);
        switch (c) {
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        case '\\':
            out += "\\\\";
            break;
        default:
            if (c < 0x20 || c == 0x7f) {
                out += "\\x";
                out += kHex[c >> 4];
                out += kHex[c & 0xf];
            } else {
                out += ch;
            }
        }
    }
    if (cut) out += "... (" + std::to_string(text.size()) + " bytes)";
    return out;
}

void Write(const std::string& line) {
    Emit(spdlog::level::info, "", line);
}
void Warn(const std::string& line) {
    Emit(spdlog::level::warn, "warning: ", line);
}
void Error(const std::string& line) {
    Emit(spdlog::level::err, "error: ", line);
}

void SetCapture(std::vector<std::string>* sink) {
    std::lock_guard lock(gMutex);
    gCapture.store(sink, std::memory_order_release);
}

void Flush() {
    std::shared_ptr<spdlog::logger> logger;
    {
        std::lock_guard lock(gMutex);
        logger = gLogger;
    }
    if (logger) logger->flush();
}

void Shutdown() {
    std::shared_ptr<spdlog::logger> logger;
    std::shared_ptr<spdlog::details::thread_pool> pool;
    {
        std::lock_guard lock(gMutex);
        gHasLogger.store(false, std::memory_order_release);
        logger = std::move(gLogger);
        pool = std::move(gPool);
        gLogger.reset();
        gPool.reset();
    }
    if (logger) {
        logger->flush();
        spdlog::drop(kLoggerName);
    }
    // Dropping the last pool reference drains its queue and joins its thread.
    logger.reset();
    pool.reset();
}

} // namespace Platform::Log
