#pragma once
#include <SDL.h>

#include <cstdint>
#include <vector>

namespace App {

// Counts the output pixels a frame really changed, for the benchmarks: a copy
// of the last frame is kept, and after each frame the regions redrawn are
// compared with it (nothing outside them can have changed). Costs a copy of
// the output and a pass over the redrawn pixels, so it runs only when asked.
class ChangeCounter {
  public:
    // After a frame drawn into `out` (32 bits a pixel) in `regions`: the
    // pixels that now differ from the last frame. The first frame, and one
    // of a new size, counts every pixel.
    uint64_t Count(const SDL_Surface& out, const std::vector<SDL_Rect>& regions);

  private:
    std::vector<uint32_t> mLast;
    int mWidth = 0, mHeight = 0;
};

} // namespace App
