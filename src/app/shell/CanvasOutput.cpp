#include "app/shell/CanvasOutput.h"

#include <emscripten.h>

namespace App {
namespace {

// clang-format off
// Opaque, and drawn as soon as it is put (the page's frame need not wait for it).
EM_JS(void, HpPutPixels, (const void* pixels, int x, int y, int w, int h), {
    const canvas = Module.canvas;
    if (!Module.hpCanvas2d || Module.hpCanvas2dOf !== canvas) {
        Module.hpCanvas2d = canvas.getContext('2d', {alpha: false, desynchronized: true});
        Module.hpCanvas2dOf = canvas;
    }
    if (!Module.hpCanvas2d) return;
    const bytes = new Uint8ClampedArray(HEAPU8.buffer, pixels, w * h * 4);
    Module.hpCanvas2d.putImageData(new ImageData(bytes, w, h), x, y);
});
// clang-format on

} // namespace

void CanvasOutput::Present(SDL_Renderer* renderer, const std::vector<SDL_Rect>& regions) {
    for (const SDL_Rect& r : regions) {
        if (r.w <= 0 || r.h <= 0) continue;
        mPixels.resize(static_cast<size_t>(r.w) * r.h);
        // R, G, B, A in memory, as ImageData holds them.
        if (SDL_RenderReadPixels(renderer, &r, SDL_PIXELFORMAT_ABGR8888, mPixels.data(), r.w * 4) != 0)
            continue;
        for (uint32_t& p : mPixels)
            p |= 0xFF000000u; // opaque: the frame is
        HpPutPixels(mPixels.data(), r.x, r.y, r.w, r.h);
    }
}

} // namespace App
