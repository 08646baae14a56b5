// The gestures' painters come from tables by name: every emotion, sticker and
// gift the game knows has its own picture, and a name without a painter paints
// nothing.
#include "app/paint/SocialPainter.h"
#include "social/SocialKinds.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace {
using App::Canvas;
using App::SocialPainter;

// One row for each family of gestures. The three painters take different arguments, and a common
// Paint signature lets a single loop drive them all.
struct Kind {
    const char* What;
    int Size;                                       // design units, square
    std::vector<std::pair<std::string, int>> Names; // and their frames
    // Returns whether the name has a painter. The emotion wrapper ignores the frame count, and the
    // sticker wrapper ignores the frame as well.
    std::function<bool(Canvas&, const std::string&, int frame, int frames)> Paint;
};

std::vector<Kind> Kinds() {
    // A default-constructed mask, passed for both of the sticker painter's mask arguments. The
    // lambda captures it by copy because it is called after this function has returned.
    const App::Mask noWord;
    std::vector<Kind> kinds{
        {"emotion",
         128,
         {},
         [](Canvas& c, const std::string& n, int f, int) { return SocialPainter::PaintEmotion(c, n, f); }},
        {"sticker",
         160,
         {},
         [noWord](Canvas& c, const std::string& n, int, int) {
             return SocialPainter::PaintSticker(c, n, noWord, noWord);
         }},
        {"gift",
         128,
         {},
         [](Canvas& c, const std::string& n, int f, int frames) {
             return SocialPainter::PaintGift(c, n, f, frames);
         }},
    };
    // The indices 0, 1 and 2 rely on the order of the rows above; reordering those would give
    // names to the wrong painter.
    for (const auto& e : SocialKinds::Emotions())
        kinds[0].Names.emplace_back(e.Name, e.Frames);
    for (const auto& s : SocialKinds::Stickers())
        kinds[1].Names.emplace_back(s.Name, 1);
    for (const auto& g : SocialKinds::Gifts())
        kinds[2].Names.emplace_back(g.Name, g.Frames);
    return kinds;
}

// Counts pixels with any alpha; the canvas hands back four floats a pixel, alpha last.
size_t Covered(const std::vector<float>& rgba) {
    size_t n = 0;
    for (size_t i = 3; i < rgba.size(); i += 4)
        n += rgba[i] > 0;
    return n;
}

TEST(SocialPainter, EveryKnownNameHasAPictureOfItsOwnAndAnUnknownOnePaintsNothing) {
    for (const auto& kind : Kinds()) {
        // With no names the loops below would run zero times and pass without checking anything.
        ASSERT_FALSE(kind.Names.empty()) << kind.What;
        std::vector<std::vector<float>> firstFrames;
        for (const auto& [name, frames] : kind.Names) {
            for (int f = 0; f < frames; ++f) {
                // A new canvas for each frame, so that coverage left by one frame cannot hide that
                // the next is blank.
                Canvas c(kind.Size, kind.Size, 1);
                ASSERT_TRUE(kind.Paint(c, name, f, frames)) << kind.What << " " << name << " has no painter";
                const auto pixels = c.Release();
                EXPECT_GT(Covered(pixels), pixels.size() / 4 / 10)
                    << kind.What << " " << name << " frame " << f << " is nearly empty";
                // First frames are compared within one family only. Each is held against those
                // already kept, so the third name is checked against two, and then joins them.
                // Later frames are left out, as frames of one animation may look alike.
                if (f == 0) {
                    EXPECT_EQ(std::count(firstFrames.begin(), firstFrames.end(), pixels), 0)
                        << kind.What << " " << name << " looks like another";
                    firstFrames.push_back(pixels);
                }
            }
        }
        // An unknown name must both return false and leave the canvas without a single covered
        // pixel.
        Canvas c(kind.Size, kind.Size, 1);
        EXPECT_FALSE(kind.Paint(c, "nosuch", 0, 1)) << kind.What;
        EXPECT_EQ(Covered(c.Release()), 0u) << kind.What;
    }
}

} // namespace
