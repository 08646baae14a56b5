/*
 * Keeps one process-wide hook; the mutex covers only the exchange or copy of its pointer.
 */
#include "platform/Wake.h"

#include <memory>
#include <mutex>

namespace Platform {
namespace {
std::mutex gWakeMutex;
std::shared_ptr<const std::function<void()>> gWakeHook;
} // namespace

void SetWakeHook(std::function<void()> hook) {
    auto next = hook ? std::make_shared<const std::function<void()>>(std::move(hook)) : nullptr;
    std::lock_guard lock(gWakeMutex);
    gWakeHook = std::move(next);
}

void Wake() {
    std::shared_ptr<const std::function<void()>> hook;
    {
        std::lock_guard lock(gWakeMutex);
        // The copy keeps the hook alive if another thread replaces it, and calling it after
        // unlocking lets it use SetWakeHook() without a deadlock.
        hook = gWakeHook;
    }
    if (hook) (*hook)();
}

} // namespace Platform
