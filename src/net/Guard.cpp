#include "net/Guard.h"
#include "core/GameManager.h"
#include "platform/Log.h"

#include <string>

namespace Net {

void ReportFailure(const char* tag, const char* what) noexcept {
    try {
        Platform::Log::Write(std::string(tag) + " " + Platform::Log::ServerText(what));
        TheGame().LogDebug = tag;
    } catch (...) {
        // Out of memory while reporting: nothing more can be done.
    }
}

void LogFailure(const char* prefix, const char* what) noexcept {
    try {
        Platform::Log::Write(std::string(prefix) + Platform::Log::ServerText(what));
    } catch (...) {
    }
}

} // namespace Net
