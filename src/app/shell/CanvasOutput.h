#pragma once
#include <SDL.h>

#include <cstdint>
#include <vector>

namespace App {

// The browser's screen: the regions the software renderer redrew go onto the
// page's canvas through its 2D context, each one alone, so a frame where a
// clock hand moved costs that hand's pixels, not the whole canvas. A frame
// with nothing redrawn touches the canvas not at all and the page keeps it.
class CanvasOutput {
  public:
    void Present(SDL_Renderer* renderer, const std::vector<SDL_Rect>& regions);

  private:
    std::vector<uint32_t> mPixels; // one region's pixels, in the canvas's byte order
};

} // namespace App
