#include "app/draw/RegionDiff.h"
#include "app/draw/Viewport.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using App::PixelRect;
using App::RegionDiff;

// Stand-ins for nodes: the diff compares their addresses and never follows them.
const Engine::Node* NodeAt(int i) {
    // Static, so a given number yields the same address on every call, which is what makes an item
    // in one list match its node in the other. Numbers must stay within 0 to 15.
    static const char slots[16] = {};
    return reinterpret_cast<const Engine::Node*>(&slots[i]);
}

// Every item gets the same full-output clip, so in these cases only node, bounds, signature and
// order can differ.
RegionDiff::Item At(int node, PixelRect bounds, uint64_t signature = 1) {
    RegionDiff::Item item;
    item.Node = NodeAt(node);
    item.Signature = signature;
    item.Bounds = bounds;
    item.Clip = {0, 0, 1280, 720};
    return item;
}

// Must be built from the very list passed as the last frame, since the values are positions in it.
// A node listed twice would keep only its later position.
RegionDiff::Index IndexOf(const std::vector<RegionDiff::Item>& items) {
    RegionDiff::Index index;
    for (size_t i = 0; i < items.size(); ++i)
        index[items[i].Node] = i;
    return index;
}

std::string Show(const std::vector<PixelRect>& rects) {
    std::string s;
    for (const PixelRect& r : rects)
        s += "(" + std::to_string(r.X) + "," + std::to_string(r.Y) + " " + std::to_string(r.W) + "x" +
             std::to_string(r.H) + ")";
    return s;
}

} // namespace

// What must be redrawn between two frames' lists: only the places where a
// node appeared, vanished, moved, changed its look or its order, within the output.
TEST(RegionDiff, RedrawsWhatChangedAndOnlyThat) {
    // a and c overlap: their union is 25x25, 625 pixels against 800 for the two apart, so a move
    // between them gives one rectangle. b lies far from both.
    const PixelRect a{10, 10, 20, 20}, b{200, 200, 30, 30}, c{15, 15, 20, 20};
    struct Case {
        const char* What;
        std::vector<RegionDiff::Item> Last, Now;
        std::vector<PixelRect> Want;
        std::vector<bool> Steady;
    };
    const Case cases[] = {
        {"nothing changed", {At(0, a), At(1, b)}, {At(0, a), At(1, b)}, {}, {true, true}},
        {"one appeared", {At(0, a)}, {At(0, a), At(1, b)}, {b}, {true, false}},
        {"one vanished", {At(0, a), At(1, b)}, {At(0, a)}, {b}, {true}},
        {"one changed its look", {At(0, a), At(1, b)}, {At(0, a), At(1, b, 2)}, {b}, {true, false}},
        {"one moved nearby: old and new place as one", {At(0, a)}, {At(0, c)}, {{10, 10, 25, 25}}, {false}},
        {"one moved far: both places", {At(0, a)}, {At(0, b)}, {a, b}, {false}},
        {"two swapped their order: the later one's place",
         {At(0, a), At(1, c)},
         {At(1, c), At(0, a)},
         {a},
         {true, false}},
        {"outside the output: cut to it", {}, {At(0, {1270, 700, 40, 40})}, {{1270, 700, 10, 20}}, {false}},
        {"wholly outside: nothing", {}, {At(0, {2000, 10, 40, 40})}, {}, {false}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.What);
        // A copy, because the diff writes each item's Steady flag into the list it is given and
        // the cases are const.
        std::vector<RegionDiff::Item> now = k.Now;
        const auto got = RegionDiff::Changed(k.Last, IndexOf(k.Last), now, {0, 0, 1280, 720});
        EXPECT_EQ(Show(got), Show(k.Want));
        ASSERT_EQ(now.size(), k.Steady.size());
        for (size_t i = 0; i < now.size(); ++i)
            EXPECT_EQ(now[i].Steady, k.Steady[i]) << "item " << i;
    }
}

TEST(RegionDiff, MergeJoinsNeighboursKeepsDistantApartAndCapsTheCount) {
    struct Case {
        const char* What;
        std::vector<PixelRect> In, Want;
    };
    // The expected joins follow area: 120x120 is 14400, under the 20000 of two squares, while
    // 150x150 is 22500, over it. Touching strips come out equal, 2000 each way, and still join.
    const Case cases[] = {
        {"empty ones go", {{0, 0, 0, 10}, {5, 5, 10, -1}}, {}},
        {"overlapping: one", {{0, 0, 100, 100}, {20, 20, 100, 100}}, {{0, 0, 120, 120}}},
        {"crossing a little: two",
         {{0, 0, 100, 100}, {50, 50, 100, 100}},
         {{0, 0, 100, 100}, {50, 50, 100, 100}}},
        {"touching: one", {{0, 0, 100, 10}, {100, 0, 100, 10}}, {{0, 0, 200, 10}}},
        {"far apart: two",
         {{0, 0, 100, 100}, {500, 500, 100, 100}},
         {{0, 0, 100, 100}, {500, 500, 100, 100}}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.What);
        std::vector<PixelRect> rects = k.In;
        RegionDiff::Merge(rects);
        EXPECT_EQ(Show(rects), Show(k.Want));
    }
    // Twelve far-apart squares become at most eight regions that still hold them all.
    std::vector<PixelRect> many;
    for (int i = 0; i < 12; ++i)
        many.push_back({(i % 4) * 300, (i / 4) * 240, 20, 20});
    std::vector<PixelRect> merged = many;
    RegionDiff::Merge(merged);
    EXPECT_LE(merged.size(), RegionDiff::kMaxRegions);
    for (const PixelRect& r : many) {
        bool held = false;
        for (const PixelRect& m : merged) {
            PixelRect both;
            // The intersection equals the square only when one region holds it whole; being
            // covered piecewise by several would not pass.
            held = held || (PixelRect::Intersect(r, m, both) && both == r);
        }
        EXPECT_TRUE(held) << Show({r});
    }
}

TEST(Viewport, BoxHoldsATurnedNodeAndTheDesignSitsBetweenTheBars) {
    // The height limits the scale to 1, leaving 1920 - 1280 = 640 pixels, 320 for each bar.
    const App::Viewport v = App::Viewport::Fit(1920, 720); // bars left and right
    EXPECT_EQ(Show({v.DesignRect()}), Show({{320, 0, 1280, 720}}));
    // An untransformed node is centred on the design's middle, here (960, 360), so its corner is
    // at 960 - 50 and 360 - 25.
    EXPECT_EQ(Show({v.Box({100, 50}, {})}), Show({{910, 335, 100, 50}}));
    // A square turned by 45 degrees: its box is the diagonal on each side.
    const auto turned = v.Box({100, 100}, Engine::Transform2::Make({0, 0}, 45, {1, 1}));
    EXPECT_NEAR(turned.W, 142, 1);
    EXPECT_NEAR(turned.H, 142, 1);
    EXPECT_NEAR(turned.X + turned.W / 2.0, 960, 1);
}
