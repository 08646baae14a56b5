#include "app/draw/Renderer.h"
#include "app/draw/SpriteAtlas.h"
#include "app/draw/TextRenderer.h"
#include "app/draw/TextSurfaceFixture.h"
#include "engine/Widgets.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

// Text laid out on a 1280x720 software surface.
class TextCacheTest : public TextSurfaceFixture {};

TEST_F(TextCacheTest, AnUnchangedLabelIsLaidOutOnceHoweverOftenItIsDrawn) {
    App::SpriteAtlas atlas(mSdl);
    App::TextRenderer text(mSdl);
    App::Renderer renderer(mSdl, atlas, text);
    Engine::Node root("Root");
    root.SetSize({1280, 720});
    // One line, one that shrinks to fit, one that wraps, one outlined Thai caption.
    const struct {
        const char* Text;
        Engine::Vec2 Size;
        bool Outline;
    } labels[] = {
        {"Pot 12,500", {300, 40}, false},
        {"A caption a little too long for its button", {260, 40}, true},
        {"A longer message that does not fit on one line and breaks into several", {220, 200}, false},
        {"ลงเดิมพัน", {200, 50}, true},
    };
    for (const auto& l : labels) {
        auto* label = root.Add<Engine::Label>("L");
        label->SetText(l.Text);
        label->SetSize(l.Size);
        label->SetFontSize(24);
        label->SetOutline(l.Outline);
    }
    renderer.Draw(root);
    const uint64_t first = text.ShapeCount();
    EXPECT_GT(first, 0u);
    for (int frame = 0; frame < 5; ++frame)
        renderer.Draw(root);
    EXPECT_EQ(text.ShapeCount(), first) << "labels were shaped again on later frames";

    // The same calls straight: measured, wrapped and rendered once each.
    const std::string line = "Raise to 4,000";
    const int w = text.Measure(line, 20, false);
    const std::string wrapped = text.Wrap(labels[2].Text, 20, false, 150);
    const auto* tex = text.Get(line, 20, false, false);
    ASSERT_TRUE(tex);
    const uint64_t after = text.ShapeCount();
    EXPECT_EQ(text.Measure(line, 20, false), w);
    EXPECT_EQ(text.Wrap(labels[2].Text, 20, false, 150), wrapped);
    EXPECT_EQ(text.Get(line, 20, false, false), tex);
    EXPECT_EQ(text.MeasurePart(line + "!", line.size(), 20, false), w);
    EXPECT_EQ(text.ShapeCount(), after);
    EXPECT_NE(wrapped.find('\n'), std::string::npos);
}

TEST_F(TextCacheTest, FontSizeAndStyleAreKeptApart) {
    App::TextRenderer text(mSdl);
    const std::string s = "Full house";
    const int base = text.Measure(s, 20, false);
    ASSERT_GT(base, 0);
    // Each differs from the one before in one part of the key: each is laid
    // out afresh and gives its own answer.
    const struct {
        int Px;
        bool Bold;
        bool Wider; // than the plain 20-pixel width
    } cases[] = {{40, false, true}, {20, true, true}, {12, false, false}, {40, true, true}};
    for (const auto& c : cases) {
        const uint64_t before = text.ShapeCount();
        const int w = text.Measure(s, c.Px, c.Bold);
        EXPECT_EQ(text.ShapeCount(), before + 1) << c.Px << (c.Bold ? " bold" : "");
        EXPECT_EQ(w > base, c.Wider) << c.Px << (c.Bold ? " bold" : "") << ": " << w << " vs " << base;
    }
    // Textures: outline and pixel size are their own entries.
    const auto* plain = text.Get(s, 20, false, false);
    const auto* outlined = text.Get(s, 20, false, true);
    const auto* big = text.Get(s, 40, false, false);
    ASSERT_TRUE(plain && outlined && big);
    EXPECT_FALSE(plain->Outline);
    EXPECT_TRUE(outlined->Outline);
    EXPECT_GT(big->Width, plain->Width);
    // A part of a Thai line is measured in the Thai font, whatever the part holds.
    const std::string thai = "9 ชนะ";
    const uint64_t before = text.ShapeCount();
    text.MeasurePart(thai, 1, 20, false);
    text.Measure("9", 20, false);
    EXPECT_EQ(text.ShapeCount(), before + 2) << "the Latin and the Thai font's widths share an entry";
}

TEST_F(TextCacheTest, TheLeastRecentlyUsedGoesFirstAndTheCachesStayBounded) {
    App::TextRenderer text(mSdl, 8);
    const auto name = [](int i) { return "Player " + std::to_string(i); };
    for (int i = 0; i < 8; ++i)
        ASSERT_TRUE(text.Get(name(i), 18, false, false));
    text.Get(name(0), 18, false, false); // used again: now the newest
    text.Get(name(8), 18, false, false); // evicts player 1
    EXPECT_EQ(text.CacheSize(), 8u);
    uint64_t before = text.ShapeCount();
    text.Get(name(0), 18, false, false);
    EXPECT_EQ(text.ShapeCount(), before) << "the entry used again was evicted";
    text.Get(name(1), 18, false, false);
    EXPECT_EQ(text.ShapeCount(), before + 1) << "the oldest entry was kept";

    for (int i = 0; i < 1000; ++i) {
        text.Get(name(i), 18 + i % 7, i % 2 == 0, i % 3 == 0);
        text.Measure(name(i), 18 + i % 5, false);
    }
    EXPECT_EQ(text.CacheSize(), 8u);
    EXPECT_EQ(text.MeasureCacheSize(), 64u);
    // Sizes come and go with the window; the open fonts do not pile up.
    for (int px = 8; px < 200; ++px)
        text.Measure("x", px, px % 2 == 0);
    EXPECT_LE(text.FontCount(), 48u);
    EXPECT_GT(text.Measure("still measures", 18, false), 0);
}

TEST_F(TextCacheTest, RenderedTextStaysWithinItsByteBudget) {
    constexpr size_t kBudget = 512 << 10;
    App::TextRenderer text(mSdl, 256, kBudget);
    // Chat lines come and go: each a new, wide texture.
    const auto line = [](int i) { return "Player " + std::to_string(i) + ": good luck everyone, nice hand"; };
    for (int i = 0; i < 60; ++i) {
        ASSERT_TRUE(text.Get(line(i), 24, false, true));
        EXPECT_LE(text.CacheBytes(), kBudget) << "after line " << i;
    }
    EXPECT_LT(text.CacheSize(), 60u);
    EXPECT_GT(text.CacheSize(), 1u);
    const uint64_t before = text.ShapeCount();
    text.Get(line(59), 24, false, true);
    EXPECT_EQ(text.ShapeCount(), before) << "the newest line was let go";
    // A single text bigger than the whole budget is still drawn.
    const std::string huge(400, 'W');
    const auto* big = text.Get(huge, 48, true, true);
    ASSERT_TRUE(big);
    EXPECT_EQ(text.CacheSize(), 1u);
}

} // namespace
