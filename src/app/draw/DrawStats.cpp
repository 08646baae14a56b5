/*
 * Keeps frame times as a histogram of 0.1 ms steps, so quantiles need no list of frames.
 */
#include "app/draw/DrawStats.h"

#include <algorithm>
#include <cmath>

namespace App {

DrawStats& DrawStats::Get() {
    static DrawStats sStats;
    return sStats;
}

void DrawStats::AddFrameTime(double ms) {
    // Written as a negation so that NaN is dropped along with negative times.
    if (!(ms >= 0)) return;
    const auto step = static_cast<size_t>(std::min<double>(kSteps - 1, std::floor(ms * 10)));
    ++mTimes[step];
    ++mTimed;
    mWorst = std::max(mWorst, ms);
}

void DrawStats::StartFrameTimes() {
    mTimes.fill(0);
    mTimed = 0;
    mWorst = 0;
}

double DrawStats::FrameTimeQuantile(double q) const {
    if (mTimed == 0) return 0;
    const auto want = static_cast<uint64_t>(std::ceil(std::clamp(q, 0.0, 1.0) * static_cast<double>(mTimed)));
    uint64_t seen = 0;
    for (size_t i = 0; i < mTimes.size(); ++i) {
        seen += mTimes[i];
        // Answers with the step's upper edge, capped at the worst time: step 166 gives 16.7, or
        // 16.65 if that was the worst.
        if (seen >= std::max<uint64_t>(want, 1)) return std::min(mWorst, (static_cast<double>(i) + 1) / 10);
    }
    return mWorst;
}

uint64_t DrawStats::FramesOver(double ms) const {
    uint64_t n = 0;
    for (size_t i = static_cast<size_t>(std::max(0.0, std::floor(ms * 10))) + 1; i < mTimes.size(); ++i)
        n += mTimes[i];
    return n;
}

} // namespace App
