#include "app/draw/FontFinder.h"
#include "app/draw/TextRenderer.h"
#include "app/draw/TextSurfaceFixture.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <string>

namespace {

// Letters the text's own font lacks come from the next font of the chain that
// has them: Thai, Latin, a colour emoji font, a symbols font.
class FontChainTest : public TextSurfaceFixture {
  protected:
    FontChainTest() : TextSurfaceFixture(400, 200) {}
    struct Ink {
        int Lit = 0;      // pixels drawn at all
        int Coloured = 0; // of them, pixels of a colour (not a grey)
    };
    // Draws the text's texture on black, its letters tinted as a label's ink
    // is, and counts what it lit.
    Ink Draw(App::TextRenderer& text, const std::string& s, Uint8 ink = 255) {
        SDL_SetRenderDrawColor(mSdl, 0, 0, 0, 255);
        SDL_RenderClear(mSdl);
        Ink lit;
        const App::TextTexture* t = text.Get(s, 32, false, false);
        if (!t) return lit;
        SDL_Rect to{0, 0, t->Width, t->Height};
        SDL_SetTextureColorMod(t->Fill, ink, ink, ink);
        SDL_RenderCopy(mSdl, t->Fill, nullptr, &to);
        if (t->Pictures) SDL_RenderCopy(mSdl, t->Pictures, nullptr, &to);
        SDL_RenderPresent(mSdl);
        SDL_LockSurface(mSurface);
        for (int y = 0; y < mSurface->h; ++y)
            for (int x = 0; x < mSurface->w; ++x) {
                const Uint32 p = static_cast<const Uint32*>(mSurface->pixels)[y * mSurface->pitch / 4 + x];
                Uint8 r = 0, g = 0, b = 0;
                SDL_GetRGB(p, mSurface->format, &r, &g, &b);
                const int hi = std::max({r, g, b}), lo = std::min({r, g, b});
                if (hi > 40) ++lit.Lit;
                if (hi - lo > 60) ++lit.Coloured;
            }
        SDL_UnlockSurface(mSurface);
        return lit;
    }
};

TEST_F(FontChainTest, AnEmojiIsDrawnInColourAndNotAsTheMissingGlyphBox) {
    App::TextRenderer text(mSdl);
    const std::string smile = "\xF0\x9F\x98\x80"; // grinning face
    const std::string none = "\xF3\xBF\xBF\xBD";  // a private-use code point no font has
    const Ink emoji = Draw(text, smile);
    const Ink box = Draw(text, none);
    EXPECT_GT(emoji.Coloured, 100) << "the emoji came out without its colours";
    EXPECT_EQ(box.Coloured, 0);
    EXPECT_NE(emoji.Lit, box.Lit);
    // In a line of Thai and of Latin letters alike, sized to the line.
    for (const std::string& line :
         {"Hi " + smile + " there", "\xE0\xB8\xAA\xE0\xB8\xA7\xE0\xB8\xB1\xE0\xB8\xAA" + smile}) {
        EXPECT_GT(Draw(text, line).Coloured, 100) << line;
        // In a bubble's dark ink the letters darken, the picture keeps its colours.
        EXPECT_GT(Draw(text, line, 40).Coloured, 100) << line;
        const App::TextTexture* t = text.Get(line, 32, false, true);
        ASSERT_TRUE(t) << line;
        EXPECT_LT(t->Height, 32 * 2) << line;
        EXPECT_TRUE(t->Outline) << line;
    }
    // Measured as drawn: the picture takes about the width of a letter square.
    const int plain = text.Measure("ab", 32, false), with = text.Measure("a" + smile + "b", 32, false);
    EXPECT_GT(with - plain, 20);
    EXPECT_LT(with - plain, 64);
    // A symbol only the symbols font has.
    EXPECT_GT(Draw(text, "\xE2\x99\x94").Lit, 20); // white chess king (U+2654)
}

TEST(FontFinder, FindsFamiliesByNameAndFallsBackToThePackagedFile) {
    const std::string latin = App::FontFinder::Find("DejaVu Sans", false, "");
    EXPECT_NE(latin.find("DejaVuSans"), std::string::npos) << latin;
    EXPECT_NE(App::FontFinder::Find("DejaVu Sans", true, "").find("Bold"), std::string::npos);
    EXPECT_NE(App::FontFinder::Find("Loma", false, "").find("Loma"), std::string::npos);
    // A family nobody has: the fallback file when it is there, else nothing.
    EXPECT_EQ(App::FontFinder::Find("No Such Family 42", false, latin), latin);
    EXPECT_EQ(App::FontFinder::Find("No Such Family 43", false, "/nonexistent/font.ttf"), "");
    EXPECT_NE(App::FontFinder::Find("Noto Color Emoji", false, "").find("NotoColorEmoji"), std::string::npos);
}

} // namespace
