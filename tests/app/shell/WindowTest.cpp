/*
 * Checks the arithmetic and choices behind the game window without opening one itself. A viewport
 * fits the design into a pixel size, and the input router uses that same viewport to turn presses
 * back into design points, so drawing and clicking are tested against each other. The other tests
 * cover the F11 key, the choice between software and accelerated drawing, and a remembered window
 * place, both fitted to the displays and kept in in-memory preferences.
 */
#include "app/draw/DrawPath.h"
#include "app/drive/InputRouter.h"
#include "app/draw/Renderer.h"
#include "app/shell/WindowPlace.h"
#include "engine/Scene.h"
#include "engine/Widgets.h"
#include "support/fakes/MemoryPrefs.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// The coordinates are window points, not pixels: the router scales them by the factors given to
// SetMapping.
SDL_Event Mouse(Uint32 type, int x, int y) {
    SDL_Event e{};
    e.type = type;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = x;
    e.button.y = y;
    return e;
}

bool SameRect(const SDL_Rect& a, const SDL_Rect& b) {
    return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h;
}
bool SameRect(const App::PixelRect& a, const SDL_Rect& b) {
    return SameRect(SDL_Rect{a.X, a.Y, a.W, a.H}, b);
}

} // namespace

// The 1280x720 design fills the window as far as its shape allows, centred
// between black bars; a press lands on what is drawn under the pointer at any
// size, and the bars take no presses.
TEST(Letterbox, TheDesignFitsAndPressesFollowItAtEverySize) {
    struct Case {
        int W, H;
        float PixelsPerWindow; // a high-density screen has more pixels than window points
        SDL_Rect Design;
        SDL_Point Bar; // a window point in a black bar (or none)
    };
    // The smaller of the two ratios sets the scale. For 1080x1920 that is 1080 / 1280 = 0.84375,
    // so the design is 607.5 pixels high, rounded to 608, and starts at (1920 - 607.5) / 2 =
    // 656.25, rounded to 656.
    const Case cases[] = {
        {1920, 1080, 1, {0, 0, 1920, 1080}, {-1, -1}},
        {800, 600, 1, {0, 75, 800, 450}, {400, 30}},
        {1080, 1920, 1, {0, 656, 1080, 608}, {540, 300}},
        {1920, 1080, 2, {0, 0, 1920, 1080}, {-1, -1}}, // a 960x540 window at twice the density
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.W) + "x" + std::to_string(c.H) + " at " +
                     std::to_string(c.PixelsPerWindow));
        const App::Viewport v = App::Viewport::Fit(c.W, c.H);
        EXPECT_TRUE(SameRect(v.DesignRect(), c.Design)) << v.DesignRect().X << "," << v.DesignRect().Y << " "
                                                        << v.DesignRect().W << "x" << v.DesignRect().H;
        EXPECT_NEAR(v.Scale, std::min(c.W / 1280.f, c.H / 720.f), 1e-6);

        Engine::Scene scene;
        int clicks = 0;
        auto* corner = scene.Root()->Add<Engine::Button>("Corner");
        corner->SetSize({80, 60});
        // Design coordinates start in the centre with Y upwards, so this corner is (640, -360),
        // and half the button's size brings its centre in to (600, -330).
        corner->SetLocalPosition({640 - 40, -360 + 30}); // the design's bottom-right corner
        corner->OnClick = [&] { ++clicks; };
        App::InputRouter router(*scene.Root());
        router.SetMapping(&v, c.PixelsPerWindow, c.PixelsPerWindow);
        // Aims at the button's centre. At 1920x1080 with density 2 this is pixel (1860, 1035), or
        // window point (930, 517) once the cast drops the half, still well inside the button.
        const Engine::Vec2 at = v.ToScreen({600, -330});
        const int wx = static_cast<int>(at.X / c.PixelsPerWindow),
                  wy = static_cast<int>(at.Y / c.PixelsPerWindow);
        router.Handle(Mouse(SDL_MOUSEBUTTONDOWN, wx, wy));
        router.Handle(Mouse(SDL_MOUSEBUTTONUP, wx, wy));
        EXPECT_EQ(clicks, 1);
        const Engine::Vec2 back = v.ToDesign(at.X, at.Y);
        EXPECT_NEAR(back.X, 600, 0.01);
        EXPECT_NEAR(back.Y, -330, 0.01);
        // A negative Bar marks a size with the design's own shape, which leaves no bars. The other
        // cases have one pixel per point, so Bar needs no scaling: (400, 30) at 800x600 gives Y =
        // (300 - 30) / 0.625 = 432, beyond the design's 360.
        if (c.Bar.x >= 0) {
            const Engine::Vec2 d = v.ToDesign(static_cast<float>(c.Bar.x), static_cast<float>(c.Bar.y));
            EXPECT_TRUE(std::fabs(d.Y) > 360) << "the bar lies outside the design";
            EXPECT_EQ(router.HitTest(d), nullptr);
        }
    }
}

TEST(FullScreenKey, F11AsksTheShellOnceEvenWhileTyping) {
    Engine::Scene scene;
    auto* field = scene.Root()->Add<Engine::TextInput>("Field");
    field->SetSize({300, 50});
    App::InputRouter router(*scene.Root());
    int toggles = 0;
    router.OnToggleFullScreen = [&] { ++toggles; };
    router.Focus(field);
    router.Compose("ก", 1);
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = SDLK_F11;
    router.Handle(e);
    EXPECT_EQ(toggles, 1);
    // SDL sets repeat on the key-downs it sends for a held key; acting on them would flip the
    // window back and forth.
    e.key.repeat = 1; // held down
    router.Handle(e);
    EXPECT_EQ(toggles, 1);
    EXPECT_EQ(field->Text(), "") << "the key types nothing";
}

TEST(DrawPathChoice, SoftwareWhereTheGlWouldRunOnTheCpu) {
    using K = App::DrawPathKind;
    struct Case {
        App::DrawPath::Facts Facts;
        K Want;
    };
    // A request beats every other fact, as the last row shows. Without one, a single reason
    // against the GPU is enough to choose software.
    const Case cases[] = {
        {{"", false, "x11", false, false}, K::Software},               // no GPU device (Xvfb here)
        {{"", false, "x11", true, false}, K::Accelerated},             // a GPU
        {{"", false, "x11", true, true}, K::Software},                 // LIBGL_ALWAYS_SOFTWARE
        {{"", true, "offscreen", true, false}, K::Software},           // headless
        {{"", false, "offscreen", true, false}, K::Software},          // an offscreen driver has no GPU
        {{"accelerated", false, "x11", false, false}, K::Accelerated}, // asked for wins
        {{"software", false, "x11", true, false}, K::Software},
        {{"accelerated", true, "offscreen", true, false}, K::Accelerated},
    };
    for (const Case& c : cases) {
        const auto choice = App::DrawPath::Choose(c.Facts);
        EXPECT_EQ(choice.Kind, c.Want) << c.Facts.Requested << " " << c.Facts.VideoDriver << " "
                                       << c.Facts.GpuDevice << " " << c.Facts.SoftwareGl;
        EXPECT_FALSE(choice.Reason.empty());
    }
    // These are GL renderer strings. The first two name CPU renderers, and the third shows that
    // the word Mesa alone must not count as software.
    EXPECT_TRUE(App::DrawPath::IsSoftwareGl("llvmpipe (LLVM 15.0.6, 256 bits)"));
    EXPECT_TRUE(App::DrawPath::IsSoftwareGl("Software Rasterizer"));
    EXPECT_FALSE(App::DrawPath::IsSoftwareGl("Mesa Intel(R) UHD Graphics 620 (KBL GT2)"));
    EXPECT_FALSE(App::DrawPath::IsSoftwareGl("NVIDIA GeForce RTX 3060/PCIe/SSE2"));
}

TEST(WindowPlaceFit, ARememberedPlaceComesBackOnAScreenThatIsThere) {
    const std::vector<SDL_Rect> two{{0, 0, 1920, 1040}, {1920, 0, 1280, 1000}};
    struct Case {
        const char* What;
        SDL_Rect Saved;
        std::vector<SDL_Rect> Displays;
        SDL_Rect Want;
    };
    // The display with the larger overlap wins: a window from x 1800 to 2800 has 120 columns on
    // the first and 880 on the second, so x moves to 1920. One that touches no display is centred
    // on the first: (1920 - 800) / 2 = 560 and (1040 - 600) / 2 = 220.
    const std::vector<Case> cases{
        {"on screen: as it was", {100, 80, 1280, 720}, two, {100, 80, 1280, 720}},
        {"on the second display", {2000, 100, 1000, 600}, two, {2000, 100, 1000, 600}},
        {"mostly on the second display: moved wholly onto it",
         {1800, 100, 1000, 600},
         two,
         {1920, 100, 1000, 600}},
        {"larger than its display: shrunk to it",
         {0, 0, 3000, 2000},
         {{0, 0, 1920, 1040}},
         {0, 0, 1920, 1040}},
        {"on a display since unplugged: centred on the first",
         {4000, 50, 800, 600},
         two,
         {560, 220, 800, 600}},
        {"too small: the smallest window", {10, 10, 100, 50}, two, {10, 10, 320, 180}},
        {"no displays known: as it was", {5, 5, 640, 360}, {}, {5, 5, 640, 360}},
    };
    for (const Case& c : cases) {
        const SDL_Rect r = App::WindowPlace::Fit(c.Saved, c.Displays);
        EXPECT_TRUE(SameRect(r, c.Want)) << c.What << ": " << r.x << "," << r.y << " " << r.w << "x" << r.h;
    }
}

TEST(WindowPlacePrefs, KeptWhileTheSettingIsOnAndForgottenWhenOff) {
    Platform::MemoryPrefs prefs;
    EXPECT_FALSE(App::WindowPlace::Load(prefs)) << "nothing kept yet";
    // RememberWindow has not been set yet, so this also shows that a missing setting counts as on.
    App::WindowPlace::Store(prefs, {{30, 40, 1600, 900}, true});
    const auto back = App::WindowPlace::Load(prefs);
    ASSERT_TRUE(back);
    EXPECT_TRUE(SameRect(back->Rect, {30, 40, 1600, 900}));
    EXPECT_TRUE(back->FullScreen);
    EXPECT_EQ(prefs.GetInt("WindowW", 0), 1600);

    prefs.SetInt("RememberWindow", 0);
    EXPECT_FALSE(App::WindowPlace::Load(prefs)) << "the setting off: the default place";
    App::WindowPlace::Store(prefs, {{0, 0, 800, 600}, false});
    prefs.SetInt("RememberWindow", 1);
    // The old width survives, so switching the setting off makes Load ignore the stored place
    // without erasing it.
    EXPECT_EQ(prefs.GetInt("WindowW", 0), 1600) << "nothing was written while it was off";
}
