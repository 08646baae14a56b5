#pragma once
#include <algorithm>
#include <chrono>

namespace TestSupport {

// The time one test may spend waiting, shared by all its waits: each wait is
// bounded by its own limit and by what is left of the whole, so a test that goes
// wrong fails with its own message well before ctest's timeout (120 s) ends it.
class Deadline {
  public:
    using Clock = std::chrono::steady_clock;

    explicit Deadline(std::chrono::milliseconds total) : mEnd(Clock::now() + total) {}

    // What is left of the whole; zero once it has passed.
    std::chrono::milliseconds Left() const {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(mEnd - Clock::now());
        return std::max(left, std::chrono::milliseconds(0));
    }
    // `bound`, or less when less is left of the whole.
    std::chrono::milliseconds Cap(std::chrono::milliseconds bound) const { return std::min(bound, Left()); }

  private:
    Clock::time_point mEnd;
};

} // namespace TestSupport
