#include "app/paint/ProceduralArt.h"
#include "app/draw/Renderer.h"
#include "app/draw/SpriteAtlas.h"
#include "app/draw/TextRenderer.h"
#include "hand/HandFixture.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <iostream>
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
        Draw->SetOutputSurface(Surface);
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
            out->Draw->CaretVisible = Caret;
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
    bool Caret = true;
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
    // The chat line takes the focus: its caret blinks, a line is typed and cleared.
    auto* chat = dynamic_cast<Engine::TextInput*>(Table().Panel->Child("InputChat"));
    ASSERT_TRUE(chat);
    chat->SetFocused(true);
    for (bool on : {false, true, false, true}) {
        Caret = on;
        Play(0.1);
    }
    chat->TypeText("สวัสดี hello");
    Play(0.1);
    chat->Backspace();
    Caret = false;
    Play(0.1);
    chat->SetFocused(false);
    chat->SetText("");
    Play(0.1);
    Say("ROOMGIVEMONEYTOWINNER#6#2#6&13000#1&3000#");
    Play(2.5);
    Say("ROOMKEEPALLDECK#");
    Play(1.0);
    EXPECT_GT(mFrames, 200);
    // The rings' regions came back frame after frame: what lies under them
    // was copied from the kept layer, and still every frame matched.
    EXPECT_GT(mChanges->Draw->LayerCopies(), 0u);
    EXPECT_EQ(mWhole->Draw->LayerCopies(), 0u);
    // Less than a whole redraw each frame on average, by far.
    const auto [w, h] = GetParam();
    EXPECT_LT(mPixels, static_cast<uint64_t>(w) * h * static_cast<uint64_t>(mFrames) / 2);
}

// At the design size and scaled down and up (stretched art, letterbox bars).
INSTANTIATE_TEST_SUITE_P(Sizes, DirtyDrawTest,
                         ::testing::Values(std::pair{1280, 720}, std::pair{1000, 700}, std::pair{1600, 900}));

// A turn ring ticking at a settled table redraws the ring and nothing else.
class RingDrawTest : public HandFixture {
  protected:
    void SetUp() override {
        HandFixture::SetUp();
        ASSERT_EQ(TTF_Init(), 0);
        mOut = std::make_unique<Output>(1280, 720, Art());
        mWhole = std::make_unique<Output>(1280, 720, Art());
    }
    void TearDown() override {
        mOut.reset();
        mWhole.reset();
        TTF_Quit();
        HandFixture::TearDown();
    }
    std::unique_ptr<Output> mOut, mWhole;
};

TEST_F(RingDrawTest, ATickingRingRedrawsOnlyItsOwnPlace) {
    SeatPlayers(3, {1, 2, 4, 6}, 6);
    Say("ROOMBETSTART#2#20#1#0#1#500#900#4000#");
    Advance(1.0); // whatever the turn set going has settled
    mOut->Draw->DrawChanges(*mScene->Root());
    const Engine::Picture* ring = Seat(2).TimerFg;
    ASSERT_TRUE(ring && ring->ActiveInHierarchy());
    const Engine::Node* dealer = Find("DialogGame/Dealer");
    ASSERT_TRUE(dealer);
    // A node's place on the output, with the pixel or two a drawing may bleed.
    auto place = [&](const Engine::Node& n) {
        const Engine::Transform2 t = n.WorldTransform();
        const App::Viewport& v = mOut->Draw->View();
        float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
        const Engine::Vec2 h = n.Size() * 0.5f;
        for (Engine::Vec2 c : {Engine::Vec2{-h.X, -h.Y}, Engine::Vec2{h.X, -h.Y}, Engine::Vec2{h.X, h.Y},
                               Engine::Vec2{-h.X, h.Y}}) {
            const Engine::Vec2 p = v.ToScreen(t.Apply(c));
            x0 = std::min(x0, p.X), y0 = std::min(y0, p.Y), x1 = std::max(x1, p.X), y1 = std::max(y1, p.Y);
        }
        return SDL_Rect{static_cast<int>(x0) - 4, static_cast<int>(y0) - 4, static_cast<int>(x1 - x0) + 8,
                        static_cast<int>(y1 - y0) + 8};
    };
    auto inside = [](const SDL_Rect& r, const SDL_Rect& in) {
        SDL_Rect both;
        return SDL_IntersectRect(&r, &in, &both) && both.w == r.w && both.h == r.h;
    };
    const SDL_Rect ringPlace = place(*ring);
    // The dealer blinks on her own clock, a whole figure swapped for another.
    const SDL_Rect dealerPlace = place(*dealer);
    int ticks = 0;
    int64_t tickPixels = 0;
    // The ring steps a 96th of its circle at a time (a 20-s turn: a step every 0.21 s).
    for (int i = 0; i < 60; ++i) {
        Frame(1.f / 10);
        for (const SDL_Rect& r : mOut->Draw->DrawChanges(*mScene->Root())) {
            if (inside(r, ringPlace)) {
                ++ticks;
                tickPixels += static_cast<int64_t>(r.w) * r.h;
                continue;
            }
            if (inside(r, dealerPlace)) continue;
            ADD_FAILURE() << "frame " << i << ": region " << r.x << "," << r.y << " " << r.w << "x" << r.h
                          << " outside the ring at " << ringPlace.x << "," << ringPlace.y << " "
                          << ringPlace.w << "x" << ringPlace.h;
        }
        mWhole->Draw->Draw(*mScene->Root());
        int x = 0, y = 0;
        ASSERT_FALSE(mOut->Differs(*mWhole, &x, &y)) << "frame " << i << " differs at " << x << "," << y;
        // A frame between the ticks where nothing changed draws nothing.
        EXPECT_TRUE(mOut->Draw->DrawChanges(*mScene->Root()).empty()) << "frame " << i;
    }
    EXPECT_GE(ticks, 20) << "the ring ticks on, each tick its own region";
    // A tick redraws the slice of the ring it changed, not the whole ring.
    EXPECT_LT(tickPixels, static_cast<int64_t>(ticks) * ringPlace.w * ringPlace.h / 6)
        << ticks << " ticks in a ring of " << ringPlace.w << "x" << ringPlace.h;
}

// The same table mid-hand drawn both ways the shell can draw: by the software
// renderer onto a surface, and by the accelerated renderer into the kept
// texture it draws into (where the offscreen driver has no accelerated
// renderer, the software renderer into that texture). They agree within rounding.
class PathDrawTest : public HandFixture {
  protected:
    void SetUp() override {
        HandFixture::SetUp();
        ASSERT_EQ(TTF_Init(), 0);
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    }
    void TearDown() override {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        TTF_Quit();
        HandFixture::TearDown();
    }
};

TEST_F(PathDrawTest, SoftwareAndTheKeptTexturePathAgree) {
#if defined(__SANITIZE_ADDRESS__)
    // The accelerated path here is Mesa's OpenGL on the CPU, whose own
    // allocations (LLVM's, the driver's) are still held at exit and reported by
    // LeakSanitizer from frames it cannot name. The default build runs this.
    GTEST_SKIP() << "the GL stack under AddressSanitizer";
#endif
    const std::vector<int> seats{0, 1, 2, 3, 4, 5, 6, 7, 8};
    SeatPlayers(3, seats, 6);
    Say(RoomStart(seats, 1'000, 4'000));
    Say(GiveDeck("ROOMGIVEDECK", seats, 4, "9000"));
    Advance(3.5);
    Say("ROOMBETSTART#6#15#1#0#1#100#900#4000#");
    Advance(0.5);

    Output soft(1280, 720, Art());
    soft.Draw->Draw(*mScene->Root());
    SDL_RenderFlush(soft.Sdl);

    SDL_Window* window = SDL_CreateWindow("paths", 0, 0, 1280, 720, SDL_WINDOW_HIDDEN);
    ASSERT_TRUE(window) << SDL_GetError();
    SDL_Renderer* sdl = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
    if (!sdl) sdl = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
    ASSERT_TRUE(sdl) << SDL_GetError();
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(sdl, &info);
    RecordProperty("renderer", info.name ? info.name : "?");
    SDL_SetRenderDrawBlendMode(sdl, SDL_BLENDMODE_BLEND);
    SDL_Texture* target =
        SDL_CreateTexture(sdl, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, 1280, 720);
    ASSERT_TRUE(target) << SDL_GetError();
    ASSERT_EQ(SDL_SetRenderTarget(sdl, target), 0) << SDL_GetError();
    std::vector<uint32_t> kept(1280 * 720);
    {
        App::SpriteAtlas atlas(sdl);
        atlas.AddAll(Art());
        App::TextRenderer text(sdl);
        App::Renderer draw(sdl, atlas, text);
        draw.Draw(*mScene->Root());
        ASSERT_EQ(SDL_RenderReadPixels(sdl, nullptr, SDL_PIXELFORMAT_ARGB8888, kept.data(), 1280 * 4), 0)
            << SDL_GetError();
    }
    SDL_DestroyTexture(target);
    SDL_DestroyRenderer(sdl);
    SDL_DestroyWindow(window);

    // Filtering and edges round differently; the picture is the same.
    uint64_t total = 0;
    int far = 0;
    for (int y = 0; y < 720; ++y) {
        const auto* row = static_cast<const uint32_t*>(soft.Surface->pixels) + y * (soft.Surface->pitch / 4);
        for (int x = 0; x < 1280; ++x) {
            const uint32_t a = row[x], b = kept[static_cast<size_t>(y) * 1280 + x];
            int worst = 0;
            for (int shift : {0, 8, 16}) {
                const int d =
                    std::abs(static_cast<int>((a >> shift) & 0xff) - static_cast<int>((b >> shift) & 0xff));
                total += static_cast<uint64_t>(d);
                worst = std::max(worst, d);
            }
            if (worst > 40) ++far;
        }
    }
    const double mean = static_cast<double>(total) / (1280.0 * 720 * 3);
    EXPECT_LT(mean, 1.5) << info.name;
    EXPECT_LT(far, 1280 * 720 / 200) << info.name << ": pixels far apart";
    std::cout << "renderer " << info.name << ": mean difference " << mean << ", far apart " << far << "\n";
}
