/*
 * Sends log lines to an optional in-memory capture and to one spdlog logger, and turns outside
 * text into a single printable line. Write, Warn and Error all pass through Emit, which looks at
 * two atomics first and takes the mutex only when there is somewhere to send the line. Init always
 * shuts the previous logger down before it builds a new one. Shutdown unhooks the logger and its
 * pool under the mutex, then flushes and releases them outside it.
 */
#include "platform/Log.h"
#include "engine/Utf8.h"

#include <spdlog/async.h>
#include <spdlog/sinks/basic_file_sink.h>
#include <spdlog/sinks/stdout_sinks.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>

namespace Platform::Log {
namespace {

// Shutdown drops the logger from spdlog's registry by this same name.
constexpr const char* kLoggerName = "harlowpine";

std::mutex gMutex; // guards the logger, its pool and the capture sink
std::shared_ptr<spdlog::details::thread_pool> gPool;
std::shared_ptr<spdlog::logger> gLogger;
// Mirrors whether gLogger is set, so Emit can return without locking.
std::atomic<bool> gHasLogger{false};
// Not owned. It is atomic for the quick check in Emit, but the vector itself is only touched under
// gMutex.
std::atomic<std::vector<std::string>*> gCapture{nullptr};

void Emit(spdlog::level::level_enum level, const char* prefix, const std::string& line) {
    if (gCapture.load(std::memory_order_acquire) != nullptr) {
        std::lock_guard lock(gMutex);
        // Loaded again under the lock, because SetCapture may have detached the sink since the
        // first check.
        if (auto* sink = gCapture.load()) sink->push_back(prefix + line);
    }
    if (!gHasLogger.load(std::memory_order_acquire)) return;
    std::shared_ptr<spdlog::logger> logger;
    {
        // Only the pointer is copied under the lock. A full queue can then block this thread
        // without holding up others at gMutex, and the logger outlives a Shutdown that runs
        // meanwhile.
        std::lock_guard lock(gMutex);
        logger = gLogger;
    }
    if (!logger) return;
    if (*prefix == '\0') {
        // Passed as a string view, the line is not read as a format string, so braces in it stay
        // as they are.
        logger->log(level, spdlog::string_view_t(line));
    } else {
        logger->log(level, "{}{}", prefix, line);
    }
}

} // namespace

void Init(const std::string& filePath, bool toStderr, bool background) {
    // Also frees the logger's name: spdlog throws when a name is registered twice.
    Shutdown();
    std::vector<spdlog::sink_ptr> sinks;
    std::string failure;
    if (!filePath.empty()) {
        try {
            // false appends to an existing file instead of truncating it.
            sinks.push_back(std::make_shared<spdlog::sinks::basic_file_sink_mt>(filePath, false));
        } catch (const spdlog::spdlog_ex& e) {
            failure = std::string("cannot open log file ") + filePath + ": " + e.what();
        }
    }
    // When the file cannot be opened, stderr is used even if it was not asked for, so the warning
    // at the end has somewhere to go.
    if (toStderr || !failure.empty()) sinks.push_back(std::make_shared<spdlog::sinks::stderr_sink_mt>());
    if (sinks.empty()) return;

    if (!background) {
        auto logger = std::make_shared<spdlog::logger>(kLoggerName, sinks.begin(), sinks.end());
        logger->set_pattern("%H:%M:%S.%e %v");
        logger->set_level(spdlog::level::info);
        logger->flush_on(spdlog::level::info);
        std::lock_guard lock(gMutex);
        gLogger = logger;
    } else {
        // One background thread formats and writes; a full queue blocks the
        // writer rather than losing lines. Each slot is about 400 bytes, all of
        // them touched up front: 512 lines are 200 KiB, still far more than the
        // game writes between two turns of the writer thread.
        auto pool = std::make_shared<spdlog::details::thread_pool>(1 << 9, 1);
        auto logger = std::make_shared<spdlog::async_logger>(kLoggerName, sinks.begin(), sinks.end(), pool,
                                                             spdlog::async_overflow_policy::block);
        logger->set_pattern("%H:%M:%S.%e %v");
        logger->set_level(spdlog::level::info);
        // Each line is flushed as it is written (no flusher thread waking every second).
        logger->flush_on(spdlog::level::info);
        spdlog::register_logger(logger);
        std::lock_guard lock(gMutex);
        // The async logger holds its pool only weakly; this reference keeps the writer thread
        // alive after Init returns.
        gPool = pool;
        gLogger = logger;
    }
    // Set after gLogger, so a thread that sees true finds the logger. The warning must follow,
    // since Emit drops lines while this is false.
    gHasLogger.store(true, std::memory_order_release);
    if (!failure.empty()) Warn(failure);
}

// The limit counts bytes of the input, not of the result: one control byte uses 1 of the limit but
// prints as the four characters of \x01.
std::string ServerText(std::string_view text, size_t limit) {
    static const char* kHex = "0123456789ABCDEF";
    std::string out;
    out.reserve(std::min(text.size(), limit) + 16);
    size_t at = 0;
    while (at < text.size()) {
        const auto c = static_cast<unsigned char>(text[at]);
        if (c >= 0x80) {
            // A length of 0 means no valid letter starts here; the single byte is then escaped
            // below and reading resumes at the next one.
            const size_t n = Engine::Utf8::SequenceLength(text, at);
            if (n > 0) {
                // With a limit of 4 and 3 bytes read, a two-byte letter would end at 5, so the cut
                // falls before it.
                if (at + n > limit) break;
                out.append(text.substr(at, n));
                at += n;
                continue;
            }
        }
        if (at + 1 > limit) break;
        ++at;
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
            if (c < 0x20 || c >= 0x7F) {
                out += "\\x";
                out += kHex[c >> 4];
                out += kHex[c & 15];
            } else {
                out += static_cast<char>(c);
            }
        }
    }
    if (at < text.size()) out += "... (" + std::to_string(text.size()) + " bytes)";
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
    // Waits for an Emit that is appending, so once SetCapture(nullptr) returns the old vector is
    // no longer touched.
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
        // The registry holds a reference of its own, which would keep the logger and its file sink
        // alive.
        spdlog::drop(kLoggerName);
    }
    // Dropping the last pool reference drains its queue and joins its thread.
    logger.reset();
    pool.reset();
}

} // namespace Platform::Log
