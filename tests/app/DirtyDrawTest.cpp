#include "app/ProceduralArt.h"
#include "app/Renderer.h"
#include "app/SpriteAtlas.h"
#include "app/TextRenderer.h"
#include "hand/HandFixture.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace dirty_draw {

// One software output with its own art and text, as the shell has it.
struct Output {
    Output(int w, int h, const std::vector<App::ArtImage>& art) {
        Surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
        Sdl = SDL_CreateSoftwareRenderer(Surface);
        SDL_SetRenderDrawBlendMode(Sdl, SDL_BLENDMODE_BLEND);
        Atlas = std::make_unique<App::SpriteAtlas>(Sdl);
        Atlas->AddAll(art);
        Text = std::make_unique<App::TextRenderer>(Sdl);
        Draw = std::make_unique<App::Renderer>(Sdl, *Atlas, *Text);
    }
    ~Output() {
        Draw.reset();
        Text.reset();
        Atlas.reset();
        SDL_DestroyRenderer(Sdl);
        SDL_FreeSurface(Surface);
    }
    Output(const Output&) = delete;
    Output& operator=(const Output&) = delete;

    // The first pixel (x, y) where the two differ; false when they are the same.
    bool Differs(const Output& o, int* x, int* y) const {
        SDL_RenderFlush(Sdl);
        SDL_RenderFlush(o.Sdl);
        for (int row = 0; row < Surface->h; ++row) {
            const auto* a = static_cast<const uint32_t*>(Surface->pixels) + row * (Surface->pitch / 4);
            const auto* b = static_cast<const uint32_t*>(o.Surface->pixels) + row * (o.Surface->pitch / 4);
            if (std::memcmp(a, b, static_cast<size_t>(Surface->w) * 4) == 0) continue;
            for (int col = 0; col < Surface->w; ++col)
                if (a[col] != b[col]) {
                    *x = col;
                    *y = row;
                    return true;
                }
        }
        return false;
    }

    SDL_Surface* Surface = nullptr;
    SDL_Renderer* Sdl = nullptr;
    std::unique_ptr<App::SpriteAtlas> Atlas;
    std::unique_ptr<App::TextRenderer> Text;
    std::unique_ptr<App::Renderer> Draw;
};

const std::vector<App::ArtImage>& Art() {
    static const std::vector<App::ArtImage> art = [] {
        TTF_Init();
        return App::ProceduralArt::Generate();
    }();
    return art;
}

} // namespace dirty_draw

using dirty_draw::Art;
using dirty_draw::Output;

// A hand played at a full table, drawn two ways after every frame: only the
// regions that changed onto the last frame, and everything from scratch.
class DirtyDrawTest : public HandFixture, public ::testing::WithParamInterface<std::pair<int, int>> {
  protected:
    void SetUp() override {
        HandFixture::SetUp();
        ASSERT_EQ(TTF_Init(), 0);
        const auto [w, h] = GetParam();
        mChanges = std::make_unique<Output>(w, h, Art());
        mWhole = std::make_unique<Output>(w, h, Art());
    }
    void TearDown() override {
        mChanges.reset();
        mWhole.reset();
        TTF_Quit();
        HandFixture::TearDown();
    }

    // Frames over `seconds`, both drawings compared after each.
    void Play(double seconds, float step = 1.f / 30) {
        for (double t = 0; t < seconds && !HasFailure(); t += step) {
            Frame(step);
            Compare();
        }
    }
    void Compare() {
        ++mFrames;
        for (auto* out : {mChanges.get(), mWhole.get()}) {
            out->Draw->Hovered = Hovered;
            out->Draw->Pressed = Pressed;
        }
        const auto& regions = mChanges->Draw->DrawChanges(*mScene->Root());
        mWhole->Draw->Draw(*mScene->Root());
        mRegions += regions.size();
        mPixels += mChanges->Draw->PixelsDrawn();
        int x = 0, y = 0;
        ASSERT_FALSE(mChanges->Draw->Regions().size() > App::Renderer::kMaxRegions);
        ASSERT_FALSE(mChanges->Differs(*mWhole, &x, &y)) << "frame " << mFrames << " differs at " << x << ","
                                                         << y << " (" << regions.size() << " regions)";
    }

    std::unique_ptr<Output> mChanges, mWhole;
    const Engine::Node* Hovered = nullptr;
    const Engine::Node* Pressed = nullptr;
    int mFrames = 0;
    uint64_t mRegions = 0, mPixels = 0;
};

TEST_P(DirtyDrawTest, AHandDrawnByItsChangesMatchesAWholeRedrawEveryFrame) {
    const std::vector<int> seats{0, 1, 2, 3, 4, 5, 6, 7, 8};
    SeatPlayers(3, seats, 6);
    Compare();
    Say(RoomStart(seats, 1'000, 4'000));
    Play(0.5);
    Say(GiveDeck("ROOMGIVEDECK", seats, 4, "9000"));
    Play(3.5); // chips to the pot, then 27 cards dealt
    Say("ROOMBETSTART#2#20#1#0#1#500#900#4000#");
    Play(1.5); // the turn ring ticks
    Say("ROOMTURNACTION#2#Playing#Call#900#3100#");
    Say("ROOMBETSTART#6#15#1#0#1#100#900#4000#");
    Play(0.5);
    // The pointer over the action bar's buttons, then one held down.
    for (const char* name : {"ButtonFold", "ButtonCall", "ButtonRaise"}) {
        Hovered = Find(std::string("DialogGame/ActionBar/") + name);
        ASSERT_TRUE(Hovered) << name;
        Play(0.1);
    }
    Pressed = Hovered;
    Play(0.1);
    Hovered = Pressed = nullptr;
    Say("ROOMGIVEMONEYTOWINNER#6#2#6&13000#1&3000#");
    Play(2.5);
    Say("ROOMKEEPALLDECK#");
    Play(1.0);
    EXPECT_GT(mFrames, 200);
    // Less than a whole redraw each frame on average, by far.
    const auto [w, h] = GetParam();
    EXPECT_LT(mPixels, static_cast<uint64_t>(w) * h * static_cast<uint64_t>(mFrames) / 2);
}

// At the design size and scaled down and up (stretched art, letterbox bars).
INSTANTIATE_TEST_SUITE_P(Sizes, DirtyDrawTest,
                         ::testing::Values(std::pair{1280, 720}, std::pair{1000, 700}, std::pair{1600, 900}));
