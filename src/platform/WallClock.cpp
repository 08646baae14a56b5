/*
 * Reads the time of day from a replaceable source and converts readings by the offset stored in
 * them.
 */
#include "platform/WallClock.h"

#include <utility>

namespace Platform {
namespace {
std::function<WallTime()>& Source() {
    static std::function<WallTime()> sSource;
    return sSource;
}
} // namespace

WallTime WallTime::System() {
    WallTime w;
    w.At = std::chrono::system_clock::now();
    const std::time_t t = std::chrono::system_clock::to_time_t(w.At);
    std::tm local{};
    localtime_r(&t, &local);
    w.UtcOffset = local.tm_gmtoff;
    return w;
}

WallTime WallTime::Now() {
    auto& s = Source();
    return s ? s() : System();
}

std::tm WallTime::Local() const {
    // The offset is added first so that gmtime_r yields local fields without consulting the
    // machine's zone: 23:30 UTC with offset 3600 becomes 00:30 the next day.
    const std::time_t t = std::chrono::system_clock::to_time_t(At) + UtcOffset;
    std::tm tm{};
    gmtime_r(&t, &tm);
    tm.tm_gmtoff = UtcOffset;
    return tm;
}

void WallTime::SetSource(std::function<WallTime()> source) {
    Source() = std::move(source);
}

} // namespace Platform
