#include "app/draw/TextRenderer.h"
#include "app/draw/TextSurfaceFixture.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

// Texts far longer than any place shows, as a hostile server sends them.
class LongTextTest : public TextSurfaceFixture {
  protected:
    static std::vector<std::string> Lines(const std::string& text) {
        std::vector<std::string> out;
        std::istringstream in(text);
        for (std::string line; std::getline(in, line);)
            out.push_back(line);
        return out;
    }
    static std::string Repeat(const std::string& unit, size_t letters) {
        std::string s;
        for (size_t i = 0; i < letters; ++i)
            s += unit;
        return s;
    }
};

const std::string kEllipsis = "\xE2\x80\xA6";

bool EndsWith(const std::string& s, const std::string& end) {
    return s.size() >= end.size() && s.compare(s.size() - end.size(), end.size(), end) == 0;
}

TEST_F(LongTextTest, WrappingMeasuresEachLineOnceWhateverTheLength) {
    App::TextRenderer text(mSdl);
    // Words and one endless word: the work grows with the text, not its square.
    const struct {
        const char* Name;
        std::string Text;
    } cases[] = {
        {"words", Repeat("lorem ipsum ", 2000)},
        {"one word", std::string(20000, 'w')},
        {"thai", Repeat("\xE0\xB8\xAA\xE0\xB8\xA7\xE0\xB8\xB1\xE0\xB8\xAA\xE0\xB8\x94\xE0\xB8\xB5", 3000)},
    };
    for (const auto& c : cases) {
        const uint64_t shapes = text.ShapeCount(), bytes = text.ShapedBytes();
        const std::string wrapped = text.Wrap(c.Text, 16, false, 200);
        const auto lines = Lines(wrapped);
        ASSERT_GT(lines.size(), 10u) << c.Name;
        // Each line is shaped once, and a few again by a letter less.
        EXPECT_LE(text.ShapeCount() - shapes, lines.size() * 2 + 4) << c.Name;
        EXPECT_LE(text.ShapedBytes() - bytes, c.Text.size() * 3) << c.Name;
        // Nothing is lost or doubled but the spaces at the breaks, and every line fits.
        std::string joined;
        for (const auto& l : lines) {
            joined += l;
            EXPECT_LE(text.Measure(l, 16, false), 200) << c.Name << ": " << l;
        }
        std::string letters = c.Text;
        std::erase(letters, ' ');
        std::erase(joined, ' ');
        EXPECT_EQ(joined, letters) << c.Name;
    }
}

TEST_F(LongTextTest, ABoxShowsWhatFitsWithAnEllipsisAtABoundedCost) {
    App::TextRenderer text(mSdl);
    // A chat bubble's box, a history row, a caption on a button.
    const struct {
        const char* Name;
        float W, H;
        bool Outline;
        size_t MaxLines;
    } boxes[] = {{"bubble", 208, 110, false, 5}, {"row", 236, 19, false, 1}, {"caption", 200, 40, true, 2}};
    const std::string hostile[] = {std::string(100000, 'A'), Repeat("spam ", 20000),
                                   Repeat("\xE0\xB8\x81", 100000),
                                   "x" + Repeat("\xCC\x81", 100000)}; // one letter under 100,000 accents
    for (const auto& box : boxes)
        for (const auto& s : hostile) {
            const uint64_t bytes = text.ShapedBytes();
            const App::TextRenderer::Fitted& fit = text.Fit(s, 17, false, box.Outline, box.W, box.H);
            const std::string shown = fit.Text;
            EXPECT_LT(text.ShapedBytes() - bytes, 64u << 10) << box.Name << ": shaped too much";
            const auto lines = Lines(shown);
            ASSERT_GE(lines.size(), 1u) << box.Name;
            EXPECT_LE(lines.size(), box.MaxLines) << box.Name;
            EXPECT_TRUE(EndsWith(shown, kEllipsis)) << box.Name << ": " << shown.substr(0, 80);
            for (const auto& l : lines)
                EXPECT_LE(text.Measure(l, 17, false), static_cast<int>(box.W)) << box.Name;
            // Drawn again, it is neither cut nor measured anew.
            const uint64_t again = text.ShapeCount();
            EXPECT_EQ(text.Fit(s, 17, false, box.Outline, box.W, box.H).Text, shown);
            EXPECT_EQ(text.ShapeCount(), again) << box.Name;
        }
    // A text that fits is left as it is.
    EXPECT_EQ(text.Fit("Hello", 17, false, false, 208, 110).Text, "Hello");
    EXPECT_EQ(text.Fit("Hello", 17, false, false, 208, 110).Wrap, 0);
}

TEST_F(LongTextTest, NoTextureIsLargerThanTheWindowAndAFailedRenderIsRemembered) {
    App::TextRenderer text(mSdl);
    const auto* wide = text.Get(std::string(2000, 'W'), 48, true, true);
    ASSERT_TRUE(wide);
    EXPECT_LE(wide->Width, 1280);
    EXPECT_LE(wide->OutlineWidth, 1280);
    std::string tall;
    for (int i = 0; i < 200; ++i)
        tall += "line\n";
    const auto* high = text.Get(tall, 40, false, false, App::TextRenderer::NewlinesOnly);
    ASSERT_TRUE(high);
    EXPECT_LE(high->Height, 720);
    // A zero-width space alone has nothing to draw: the font refuses it, once.
    const std::string nothing = "\xE2\x80\x8B";
    EXPECT_EQ(text.Get(nothing, 20, false, false), nullptr);
    const uint64_t shapes = text.ShapeCount();
    EXPECT_EQ(text.Get(nothing, 20, false, false), nullptr);
    EXPECT_EQ(text.ShapeCount(), shapes) << "the failed render was tried again";
}

TEST_F(LongTextTest, TheMeasuringCachesStayWithinTheirBudgets) {
    App::TextRenderer text(mSdl);
    for (int i = 0; i < 300; ++i) {
        const std::string s = std::to_string(i) + std::string(6000, 'm');
        text.Measure(s, 12, false);
        text.Wrap(s, 12, false, 300);
        text.Fit(s, 12, false, false, 300, 60);
    }
    EXPECT_LE(text.TextCacheBytes(), 3 * App::TextRenderer::kTextBudget);
    EXPECT_GT(text.Measure("still measures", 18, false), 0);
}

} // namespace
