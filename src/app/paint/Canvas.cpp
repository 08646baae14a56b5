/*
 * Sets up a float canvas for all or some rows of a picture, copies rows between canvases, and
 * converts the premultiplied floats to straight 8-bit pixels. Rows are numbered in the whole
 * picture, so mRow0 is subtracted to find one in the buffer.
 */
#include "app/paint/Canvas.h"

namespace App {

Canvas::Canvas(int width, int height, float density, int rowBegin, int rowEnd, std::vector<float> storage)
    : mWidth(static_cast<int>(std::lround(width * density))),
      mHeight(static_cast<int>(std::lround(height * density))), mDensity(density),
      mPixels(std::move(storage)) {
    mRow0 = std::clamp(rowBegin, 0, mHeight);
    mRow1 = rowEnd < 0 ? mHeight : std::clamp(rowEnd, mRow0, mHeight);
    // Clears every held pixel to transparent, while a lent buffer with enough capacity is reused
    // without allocating.
    mPixels.assign(static_cast<size_t>(mWidth) * (mRow1 - mRow0) * 4, 0.f);
}

void Canvas::CopyFrom(const Canvas& o) {
    // Another width leaves this canvas as it was, with no error.
    if (o.mWidth != mWidth) return;
    const int r0 = std::max(mRow0, o.mRow0), r1 = std::min(mRow1, o.mRow1);
    for (int y = r0; y < r1; ++y)
        std::copy_n(&o.mPixels[static_cast<size_t>(y - o.mRow0) * mWidth * 4],
                    static_cast<size_t>(mWidth) * 4, &mPixels[static_cast<size_t>(y - mRow0) * mWidth * 4]);
}

void Canvas::ToRgba8(uint8_t* out) const {
    for (size_t i = 0; i < mPixels.size(); i += 4) {
        const float a = mPixels[i + 3];
        if (a <= 1e-5f) {
            out[i] = out[i + 1] = out[i + 2] = out[i + 3] = 0;
            continue;
        }
        if (a == 1) {
            // Opaque (most of every picture): nothing to divide by.
            for (int c = 0; c < 3; ++c)
                out[i + c] = static_cast<uint8_t>(std::clamp(mPixels[i + c], 0.f, 1.f) * 255.f + 0.5f);
            out[i + 3] = 255;
            continue;
        }
        // Undoes the premultiplying: a stored 0.25 at alpha 0.5 is colour 0.5, written as 128.
        const float inv = 1.f / a;
        for (int c = 0; c < 3; ++c)
            out[i + c] = static_cast<uint8_t>(std::clamp(mPixels[i + c] * inv, 0.f, 1.f) * 255.f + 0.5f);
        out[i + 3] = static_cast<uint8_t>(std::clamp(a, 0.f, 1.f) * 255.f + 0.5f);
    }
}

} // namespace App
