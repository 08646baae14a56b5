#include "app/draw/ChangeCounter.h"

#include <SDL.h>
#include <gtest/gtest.h>

namespace {
void Put(SDL_Surface* s, int x, int y, uint32_t v) {
    static_cast<uint32_t*>(s->pixels)[y * (s->pitch / 4) + x] = v;
}
} // namespace

// What a frame really changed: every pixel of the first, then only the pixels
// inside the redrawn regions that differ from the frame before, each once.
TEST(ChangeCounter, CountsThePixelsThatDifferFromTheLastFrameOnce) {
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, 40, 30, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_TRUE(out);
    App::ChangeCounter counter;
    EXPECT_EQ(counter.Count(*out, {}), 40u * 30u) << "the first frame";
    EXPECT_EQ(counter.Count(*out, {{0, 0, 40, 30}}), 0u) << "redrawn the same";
    Put(out, 5, 5, 0xff112233);
    Put(out, 6, 5, 0xff112233);
    Put(out, 30, 20, 0xff445566);
    EXPECT_EQ(counter.Count(*out, {{0, 0, 10, 10}, {4, 4, 10, 10}, {28, 18, 4, 4}}), 3u)
        << "overlapping regions count a pixel once";
    Put(out, 5, 5, 0x00112233);
    EXPECT_EQ(counter.Count(*out, {{0, 0, 40, 30}}), 0u) << "the alpha byte is not seen";
    Put(out, 5, 5, 0xff000000);
    EXPECT_EQ(counter.Count(*out, {{-5, -5, 100, 100}}), 1u) << "a region past the edge";
    SDL_FreeSurface(out);
}
