#include "app/shell/WindowPresenter.h"
#include "support/TempDir.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// SDL's dummy display keeps each frame presented to it as a picture in the
// working folder (SDL_window<id>-<n>.bmp) when asked to.
class KeptFrames {
  public:
    KeptFrames() : mWas(std::filesystem::current_path()) {
        std::filesystem::current_path(mDir.Path());
        setenv(kSave, "1", 1);
        if (!SDL_WasInit(SDL_INIT_VIDEO)) SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
        Ok = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
    }
    ~KeptFrames() {
        if (Ok) SDL_QuitSubSystem(SDL_INIT_VIDEO);
        unsetenv(kSave);
        std::filesystem::current_path(mWas);
    }
    KeptFrames(const KeptFrames&) = delete;
    KeptFrames& operator=(const KeptFrames&) = delete;

    // The colour at (x, y) of the n-th frame the display got (from 1).
    uint32_t Shown(SDL_Window* window, int n, int x, int y) const {
        char name[64];
        std::snprintf(name, sizeof name, "SDL_window%u-%8.8d.bmp", SDL_GetWindowID(window), n);
        SDL_Surface* bmp = SDL_LoadBMP((mDir / name).c_str());
        if (!bmp) return 0;
        SDL_Surface* argb = SDL_ConvertSurfaceFormat(bmp, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(bmp);
        if (!argb) return 0;
        const uint32_t c =
            static_cast<const uint32_t*>(argb->pixels)[static_cast<size_t>(y) * (argb->pitch / 4) + x] &
            0xffffff;
        SDL_FreeSurface(argb);
        return c;
    }

    bool Ok = false;

  private:
    static constexpr const char* kSave = "SDL_VIDEO_DUMMY_SAVE_FRAMES";
    TestSupport::TempDir mDir{"hp-present"};
    std::filesystem::path mWas;
};

} // namespace

// Frames drawn one after another reach the display each as it was drawn: the
// next is drawn only once the last is out, and nothing is lost at the end.
TEST(WindowPresenter, EachFrameReachesTheDisplayAsDrawn) {
    KeptFrames display;
    ASSERT_TRUE(display.Ok) << SDL_GetError();
    const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    if (driver != "dummy") GTEST_SKIP() << "video driver " << driver << " keeps no frames";
    SDL_Window* window = SDL_CreateWindow("present", 0, 0, 64, 32, SDL_WINDOW_HIDDEN);
    ASSERT_TRUE(window) << SDL_GetError();
    const std::vector<uint32_t> colours{0xff0000, 0x00ff00, 0x0000ff, 0xffff00};
    {
        App::WindowPresenter presenter(window);
        for (uint32_t c : colours) {
            presenter.Wait();
            EXPECT_FALSE(presenter.Busy());
            SDL_Surface* surface = SDL_GetWindowSurface(window);
            ASSERT_TRUE(surface) << SDL_GetError();
            SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, c >> 16, (c >> 8) & 0xff, c & 0xff));
            presenter.Present({SDL_Rect{0, 0, 64, 32}});
        }
        presenter.Present({}); // nothing to present: nothing sent
    }                          // the last frame goes out before the presenter does
    for (size_t i = 0; i < colours.size(); ++i)
        EXPECT_EQ(display.Shown(window, static_cast<int>(i) + 1, 10, 10), colours[i]) << "frame " << i + 1;
    EXPECT_EQ(display.Shown(window, static_cast<int>(colours.size()) + 1, 10, 10), 0u) << "a frame too many";
    SDL_DestroyWindow(window);
}
