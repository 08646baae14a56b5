#pragma once
#include <functional>

namespace Platform {

// The desktop loop sleeps between frames. Every service that queues an event
// from a worker thread calls Wake() afterwards so the loop runs Deliver()
// soon. Both functions are thread-safe; the hook runs on the calling thread.
void SetWakeHook(std::function<void()> hook);
void Wake();

} // namespace Platform
