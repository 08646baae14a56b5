/*
 * Holds the painted sprites against a hand-kept list of names and design sizes, and checks that
 * none comes out nearly blank. DocumentedSprites builds the list, taking the gestures' names and
 * frame counts from the SocialKinds tables. The first test loads Generate's images into an atlas,
 * then compares the count and looks up each listed name; since the atlas makes textures, the
 * fixture sets up SDL_ttf and a software renderer before it. The second test reads the images' raw
 * pixels and needs no atlas.
 */
#include "app/paint/ProceduralArt.h"
#include "app/draw/SpriteAtlas.h"
#include "social/SocialKinds.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Sizes are in design units, not texture pixels. A sprite keeps both, and they differ when it is
// painted at a higher density: a button 300 wide can have a texture 450 wide.
struct Expected {
    std::string Name;
    int Width, Height;
};

// The names and sizes game code relies on.
std::vector<Expected> DocumentedSprites() {
    // The atlas count is compared with this list's length, so a new sprite needs an entry here,
    // and a name listed twice would make the count fail.
    std::vector<Expected> v;
    // Ranks 2 to 14 in four suits make 52 faces, from card/2A to card/14D.
    for (int rank = 2; rank <= 14; ++rank)
        for (char suit : {'A', 'B', 'C', 'D'})
            v.push_back({"card/" + std::to_string(rank) + suit, 120, 168});
    v.push_back({"card/back", 120, 168});
    v.push_back({"card/x", 120, 168});
    for (int i = 1; i <= 5; ++i)
        v.push_back({"chip/" + std::to_string(i), 64, 64});
    v.push_back({"chip/stack", 80, 80});
    v.push_back({"table/felt", 1100, 560});
    v.push_back({"table/background", 1280, 720});
    for (const char* n : {"seat/frame", "seat/empty", "seat/timer"})
        v.push_back({n, 110, 110});
    v.push_back({"avatar/placeholder", 100, 100});
    v.push_back({"badge/rank", 56, 56});
    for (const char* n : {"button/green", "button/red", "button/blue", "button/gold", "button/grey"})
        v.push_back({n, 300, 90});
    v.push_back({"panel/dark", 400, 300});
    v.push_back({"panel/light", 400, 300});
    v.push_back({"panel/header", 400, 70});
    for (const char* n :
         {"icon/close", "icon/back", "icon/chat", "icon/shop", "icon/settings", "icon/rank", "icon/gift",
          "icon/envelope", "icon/coin", "icon/emotion", "icon/sticker", "icon/send", "icon/history"})
        v.push_back({n, 64, 64});
    v.push_back({"logo", 520, 240});
    v.push_back({"dealer/open", 260, 300});
    v.push_back({"dealer/closed", 88, 38});
    v.push_back({"winner/banner", 420, 120});
    v.push_back({"envelope/red", 160, 200});
    v.push_back({"envelope/bg", 1060, 640});
    v.push_back({"envelope/class", 128, 168});
    v.push_back({"envelope/counttag", 104, 40});
    for (int kind = 1; kind <= 4; ++kind)
        v.push_back({"envelope/open" + std::to_string(kind), 168, 210});
    v.push_back({"winner/rays", 256, 256});
    v.push_back({"winner/badge", 110, 110});
    // The table's gestures, every frame of every kind.
    for (const auto& e : SocialKinds::Emotions())
        for (int f = 0; f < e.Frames; ++f)
            v.push_back({SocialKinds::EmotionFrame(e.Name, f), 128, 128});
    // A sticker is a single picture, unlike emotions and gifts, which have one sprite for each
    // frame.
    for (const auto& s : SocialKinds::Stickers())
        v.push_back({SocialKinds::StickerSprite(s.Name), 160, 160});
    for (const auto& g : SocialKinds::Gifts())
        for (int f = 0; f < g.Frames; ++f)
            v.push_back({SocialKinds::GiftFrame(g.Name, f), 128, 128});
    // Rows start at place 0 and badges at 1, giving four rows but three numbered badges.
    for (int place = 0; place <= 3; ++place)
        v.push_back({"rank/row" + std::to_string(place), 880, 80});
    for (int place = 1; place <= 3; ++place)
        v.push_back({"badge/rank" + std::to_string(place), 56, 56});
    v.push_back({"icon/check", 64, 64});
    v.push_back({"store/card", 300, 350});
    v.push_back({"store/tab", 256, 72});
    v.push_back({"store/tab-on", 256, 72});
    for (const char* n : {"store/pack1", "store/pack2", "store/pack3"})
        v.push_back({n, 250, 170});
    for (const char* n : {"store/logo-store", "store/logo-12call", "store/logo-truemoney", "store/logo-mol",
                          "store/logo-zest", "store/closed"})
        v.push_back({n, 128, 128});
    return v;
}

// Owns the surface and the renderer that draws into it. Google Test calls TearDown even when an
// ASSERT in SetUp failed, so both pointers start null and are checked before they are released.
class ArtTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_EQ(TTF_Init(), 0) << TTF_GetError();
        // 64 by 64 is enough, because the tests create and query textures but never draw a frame.
        mSurface = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888);
        ASSERT_TRUE(mSurface);
        mRenderer = SDL_CreateSoftwareRenderer(mSurface);
        ASSERT_TRUE(mRenderer) << SDL_GetError();
    }
    void TearDown() override {
        // The renderer goes first, since it still refers to the surface it draws into.
        if (mRenderer) SDL_DestroyRenderer(mRenderer);
        if (mSurface) SDL_FreeSurface(mSurface);
        TTF_Quit();
    }
    SDL_Surface* mSurface = nullptr;
    SDL_Renderer* mRenderer = nullptr;
};

TEST_F(ArtTest, EveryDocumentedSpriteIsInTheAtlasWithItsSize) {
    // A local on purpose: it is destroyed when the test body ends, before TearDown destroys the
    // renderer its textures belong to.
    App::SpriteAtlas atlas(mRenderer);
    atlas.AddAll(App::ProceduralArt::Generate(2));
    const auto expected = DocumentedSprites();
    // Together with the lookups below, an equal count means the atlas holds the listed names and
    // nothing more. As an EXPECT it lets the loop go on and name a sprite that is absent.
    EXPECT_EQ(atlas.Count(), expected.size()) << "sprites beyond the documented list";
    for (const auto& e : expected) {
        const App::Sprite* s = atlas.Find(e.Name);
        ASSERT_TRUE(s) << e.Name;
        EXPECT_EQ(s->Width, e.Width) << e.Name;
        EXPECT_EQ(s->Height, e.Height) << e.Name;
        int w = 0, h = 0;
        // Asks SDL for the texture's real size, so the pixel size the sprite reports cannot drift
        // from what was uploaded.
        ASSERT_EQ(SDL_QueryTexture(s->Texture, nullptr, nullptr, &w, &h), 0) << e.Name;
        EXPECT_EQ(w, s->PixelWidth) << e.Name;
        EXPECT_EQ(h, s->PixelHeight) << e.Name;
    }
    EXPECT_EQ(atlas.Find("card/15A"), nullptr);
}

TEST_F(ArtTest, SpritesAreNotBlank) {
    // Every sprite paints something, and the opaque card faces differ from each other.
    const auto images = App::ProceduralArt::Generate(2);
    std::vector<uint8_t> aceSpades, aceHearts;
    for (const auto& img : images) {
        size_t covered = 0;
        // Pixels are four bytes with alpha last, so starting at 3 and stepping by 4 visits just
        // the alpha values.
        for (size_t i = 3; i < img.Pixels.size(); i += 4)
            covered += img.Pixels[i] > 0;
        // Dividing by 4 turns bytes into pixels, and by 10 gives a tenth of them. A 128 by 128
        // image has 65536 bytes and 16384 pixels, so more than 1638 must have some alpha.
        EXPECT_GT(covered, img.Pixels.size() / 4 / 10) << img.Name << " is nearly empty";
        if (img.Name == "card/14A") aceSpades = img.Pixels;
        if (img.Name == "card/14B") aceHearts = img.Pixels;
    }
    // Without this, an absent card/14A would leave an empty vector, which differs from a painted
    // card and would let the comparison below pass.
    ASSERT_FALSE(aceSpades.empty());
    EXPECT_NE(aceSpades, aceHearts);
}

} // namespace
