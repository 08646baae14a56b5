/*
 * Logs the sleep setting and passes it on inverted to the page's hpKeepAwake hook, if present:
 * sleep allowed means keep-awake off.
 */
#include "platform/web/WebDevice.h"

#include "platform/Log.h"

#include <emscripten.h>

namespace Platform {
namespace {

// clang-format off
EM_JS(void, HpKeepAwake, (int on), {
    if (Module.hpKeepAwake) Module.hpKeepAwake(!!on);
});
// clang-format on

} // namespace

void WebDevice::SetSleepAllowed(bool allowed) {
    Log::Write(std::string("device: screen sleep ") + (allowed ? "allowed" : "off"));
    HpKeepAwake(allowed ? 0 : 1);
}

} // namespace Platform
