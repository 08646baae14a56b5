/*
 * Compares the redrawn regions of an output surface with a kept copy, row by row, and brings the
 * copy up to date as it counts. The regions must cover whatever was drawn since the last call, or
 * the copy falls behind.
 */
#include "app/draw/ChangeCounter.h"

#include <algorithm>
#include <cstring>

namespace App {

uint64_t ChangeCounter::Count(const SDL_Surface& out, const std::vector<SDL_Rect>& regions) {
    if (out.format->BytesPerPixel != 4 || !out.pixels) return 0;
    const auto row = [&](int y) {
        // The pitch is in bytes and may exceed the row's pixels, so the step comes before the
        // cast.
        return reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(out.pixels) +
                                                 static_cast<ptrdiff_t>(y) * out.pitch);
    };
    if (out.w != mWidth || out.h != mHeight) {
        mWidth = out.w;
        mHeight = out.h;
        mLast.resize(static_cast<size_t>(mWidth) * mHeight);
        for (int y = 0; y < mHeight; ++y)
            std::memcpy(&mLast[static_cast<size_t>(y) * mWidth], row(y), static_cast<size_t>(mWidth) * 4);
        return static_cast<uint64_t>(mWidth) * mHeight;
    }
    uint64_t changed = 0;
    for (const SDL_Rect& r : regions) {
        const int x0 = std::max(r.x, 0), x1 = std::min(r.x + r.w, mWidth);
        const int y0 = std::max(r.y, 0), y1 = std::min(r.y + r.h, mHeight);
        for (int y = y0; y < y1; ++y) {
            // The mask drops the top byte: 0xff102030 against 0x00102030 is no change.
            const uint32_t* now = row(y);
            uint32_t* last = &mLast[static_cast<size_t>(y) * mWidth];
            // Overlapping regions: the copy takes each change, so it counts once.
            for (int x = x0; x < x1; ++x)
                if (((now[x] ^ last[x]) & 0x00ffffffu) != 0) {
                    last[x] = now[x];
                    ++changed;
                }
        }
    }
    return changed;
}

} // namespace App
