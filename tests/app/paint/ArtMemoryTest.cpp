#include "app/paint/ProceduralArt.h"
#include "app/draw/Renderer.h"
#include "app/draw/SpriteAtlas.h"
#include "app/draw/TextRenderer.h"
#include "engine/Widgets.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// The same sprites painted at start and painted when first shown.
class ArtMemoryTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_EQ(TTF_Init(), 0);
        // For the frame's window, drawn at the design's own size.
        mEager = App::ProceduralArt::Generate(2, {}, 1);
        // Two painted at start: the logo, said to be quick to paint again, and
        // the backdrop, said to be slow.
        mLater = App::ProceduralArt::Generate(
            2, [](const std::string& name) { return name == "logo" || name == "table/background"; }, 1);
        ASSERT_EQ(mEager.size(), mLater.size());
        for (App::ArtImage& img : mLater) {
            if (img.Name == "logo") img.PaintMillis = 0;
            if (img.Name == "table/background") img.PaintMillis = 1000;
        }
    }
    void TearDown() override { TTF_Quit(); }

    // Draws a table's worth of sprites, each at its design size, through an
    // atlas built from `images`; the frame's pixels.
    std::vector<uint8_t> Frame(const std::vector<App::ArtImage>& images,
                               const std::function<void(App::SpriteAtlas&)>& between = {}) {
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 1280, 720, 32, SDL_PIXELFORMAT_ARGB8888);
        SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(surface);
        std::vector<uint8_t> out;
        {
            App::SpriteAtlas atlas(sdl);
            for (const auto& img : images)
                atlas.Add(img);
            App::TextRenderer text(sdl);
            App::Renderer renderer(sdl, atlas, text);
            Engine::Node root("Root");
            root.SetSize({1280, 720});
            const char* names[] = {"table/background", "table/felt",  "card/14A",   "card/10B",
                                   "card/back",        "chip/3",      "seat/frame", "seat/timer",
                                   "emotion/love/0",   "store/pack3", "logo",       "button/green"};
            float x = -560;
            for (const char* n : names) {
                auto* p = root.Add<Engine::Picture>(n);
                p->SetSprite(n);
                const App::Sprite* s = atlas.Find(n);
                if (!s) continue;
                p->SetSize({static_cast<float>(s->Width), static_cast<float>(s->Height)});
                if (std::string(n).rfind("table/", 0) != 0)
                    p->SetLocalPosition({x, (x > 0 ? -1.f : 1.f) * 150});
                x += 100;
            }
            if (between) between(atlas);
            renderer.Draw(root);
            out.assign(static_cast<uint8_t*>(surface->pixels),
                       static_cast<uint8_t*>(surface->pixels) +
                           static_cast<size_t>(surface->pitch) * surface->h);
        }
        SDL_DestroyRenderer(sdl);
        SDL_FreeSurface(surface);
        return out;
    }

    std::vector<App::ArtImage> mEager, mLater;
};

TEST_F(ArtMemoryTest, ASpritePaintedWhenFirstShownHasTheSamePixels) {
    size_t later = 0;
    for (size_t i = 0; i < mLater.size(); ++i) {
        App::ArtImage& img = mLater[i];
        ASSERT_EQ(img.Name, mEager[i].Name);
        if (img.Name == "logo" || img.Name == "table/background") {
            EXPECT_FALSE(img.Pixels.empty());
            EXPECT_TRUE(img.Job) << img.Name << " cannot be painted again";
            continue;
        }
        ASSERT_TRUE(img.Pixels.empty()) << img.Name << " was painted at start";
        ASSERT_TRUE(App::ProceduralArt::PaintOne(img, 1)) << img.Name;
        EXPECT_EQ(img.PixelWidth, mEager[i].PixelWidth) << img.Name;
        EXPECT_EQ(img.PixelHeight, mEager[i].PixelHeight) << img.Name;
        EXPECT_TRUE(img.Pixels == mEager[i].Pixels) << img.Name << " differs from the one painted at start";
        ++later;
    }
    EXPECT_EQ(later, mLater.size() - 2);
}

TEST_F(ArtMemoryTest, TheFrameIsTheSameByteForByteAndIdleSpritesAreLetGoAndPaintedAgain) {
    const auto eager = Frame(mEager);
    ASSERT_FALSE(eager.empty());
    EXPECT_TRUE(Frame(mLater) == eager) << "sprites painted on demand draw differently";

    // An idle sprite lets go of its texture, painted on demand or at start
    // (the logo) alike; the next frame paints it again and draws the same. One
    // slow to paint again (the backdrop) stays.
    size_t before = 0, after = 0, waiting = 1, told = 0;
    bool logo = true, backdrop = false;
    const auto again = Frame(mLater, [&](App::SpriteAtlas& atlas) {
        before = atlas.Uploaded();
        // The renderer hears of each texture let go (it keeps stretched copies by texture).
        ASSERT_TRUE(atlas.OnTextureGone) << "nobody listens for textures let go";
        auto renderer = atlas.OnTextureGone;
        atlas.OnTextureGone = [&, renderer](SDL_Texture* t) {
            ++told;
            renderer(t);
        };
        atlas.Trim(SDL_GetTicks64() + App::SpriteAtlas::kIdleMillis + 1);
        after = atlas.Uploaded();
        waiting = atlas.Waiting();
        logo = atlas.Uploaded("logo");
        backdrop = atlas.Uploaded("table/background");
    });
    EXPECT_GE(before, 10u);
    EXPECT_LT(after, before) << "nothing was let go";
    EXPECT_FALSE(logo) << "the logo painted at start was kept";
    EXPECT_TRUE(backdrop) << "the backdrop, slow to paint again, was let go";
    EXPECT_EQ(waiting, 0u);
    EXPECT_EQ(told, before - after);
    EXPECT_TRUE(again == eager);
}

TEST_F(ArtMemoryTest, SpritesDrawnAtTheirDesignSizeArePaintedForTheWindowsScale) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(surface);
    {
        App::SpriteAtlas atlas(sdl);
        atlas.AddAll(App::ProceduralArt::Generate(2, [](const std::string&) { return false; }));
        struct Case {
            float Scale;
            int Button, Emotion, Felt; // pixel widths
            bool ButtonRepainted;
        };
        // Buttons and faces between 1 and their density of 1.5; the felt,
        // painted at 1 for any window, as it was. A smaller window keeps what
        // a larger one had painted.
        const Case cases[] = {
            {1, 300, 128, 1100, true},  {1.25f, 375, 160, 1100, true}, {2, 450, 192, 1100, true},
            {1, 450, 192, 1100, false}, {0.5f, 450, 192, 1100, false},
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(c.Scale);
            const bool had = atlas.Uploaded("button/green");
            atlas.SetWindowScale(c.Scale);
            EXPECT_EQ(had && !atlas.Uploaded("button/green"), had && c.ButtonRepainted);
            const App::Sprite* button = atlas.Find("button/green");
            const App::Sprite* face = atlas.Find("emotion/love/0");
            const App::Sprite* felt = atlas.Find("table/felt");
            ASSERT_TRUE(button && face && felt);
            EXPECT_EQ(button->PixelWidth, c.Button);
            EXPECT_EQ(button->Width, 300) << "the design size stays";
            EXPECT_EQ(face->PixelWidth, c.Emotion);
            EXPECT_EQ(felt->PixelWidth, c.Felt);
            int w = 0, h = 0;
            SDL_QueryTexture(button->Texture, nullptr, nullptr, &w, &h);
            EXPECT_EQ(w, button->PixelWidth);
        }
    }
    SDL_DestroyRenderer(sdl);
    SDL_FreeSurface(surface);
}

} // namespace
