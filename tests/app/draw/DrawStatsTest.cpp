#include "app/draw/DrawStats.h"

#include <gtest/gtest.h>

// The frame-time distribution the benchmarks report: quantiles to 0.1 ms,
// the worst exactly, the slow ones counted, and a fresh start forgetting them.
TEST(DrawStats, FrameTimesGiveMedianPercentileWorstAndSlowOnes) {
    App::DrawStats stats;
    for (int i = 0; i < 98; ++i)
        stats.AddFrameTime(2.0 + (i % 3) * 0.5); // 2.0, 2.5, 3.0 ms
    stats.AddFrameTime(40.25);
    stats.AddFrameTime(250); // beyond the last step: counted there, worst exact
    stats.AddFrameTime(-1);  // a clock gone backwards: not a frame
    EXPECT_EQ(stats.FrameCount(), 100u);
    EXPECT_NEAR(stats.FrameTimeQuantile(0.5), 2.6, 0.05);
    EXPECT_NEAR(stats.FrameTimeQuantile(0.99), 40.3, 0.05);
    EXPECT_DOUBLE_EQ(stats.WorstFrameTime(), 250);
    EXPECT_EQ(stats.FramesOver(33), 2u);
    stats.StartFrameTimes();
    EXPECT_EQ(stats.FrameCount(), 0u);
    EXPECT_EQ(stats.FramesOver(33), 0u);
    EXPECT_DOUBLE_EQ(stats.FrameTimeQuantile(0.5), 0);
}
