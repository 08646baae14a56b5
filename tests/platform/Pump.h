#pragma once
#include <chrono>
#include <functional>
#include <thread>

// Runs deliver() on this thread until done() holds or the time runs out.
inline bool PumpUntil(const std::function<void()>& deliver, const std::function<bool()>& done,
                      std::chrono::milliseconds timeout = std::chrono::seconds(5)) {
    auto end = std::chrono::steady_clock::now() + timeout;
    while (std::chrono::steady_clock::now() < end) {
        deliver();
        if (done()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    deliver();
    return done();
}
