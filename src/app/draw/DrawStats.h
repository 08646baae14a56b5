#pragma once
#include <array>
#include <cstdint>

namespace App {

// What the shell has drawn since start: frames presented, the regions they
// were made of, the output pixels redrawn and the regions drawn over the kept layer. Read by the automation
// driver's "stats" command and the benchmark scripts.
struct DrawStats {
    uint64_t Frames = 0;
    uint64_t Regions = 0;
    uint64_t PixelsDrawn = 0;
    // Regions whose unchanged lower part was copied from the renderer's kept layer.
    uint64_t Layered = 0;
    // While on (the driver's "count-changes"), the software renderer also
    // counts the output pixels that each frame really changed.
    bool CountChanges = false;
    uint64_t PixelsChanged = 0;

    // How long frames took (the game's logic and the drawing, in ms): those
    // drawn and any slow one, counted from StartFrameTimes (or the start).
    void AddFrameTime(double ms);
    void StartFrameTimes();
    uint64_t FrameCount() const { return mTimed; }
    // The time that q (0..1) of the frames took at most, to 0.1 ms.
    double FrameTimeQuantile(double q) const;
    double WorstFrameTime() const { return mWorst; }
    uint64_t FramesOver(double ms) const;

    static DrawStats& Get();

  private:
    static constexpr int kSteps = 2000; // 0.1-ms steps; the last holds everything from 200 ms
    std::array<uint32_t, kSteps> mTimes{};
    uint64_t mTimed = 0;
    double mWorst = 0;
};

} // namespace App
