#include "FuzzScreen.h"
#include "app/draw/Renderer.h"
#include "app/draw/SpriteAtlas.h"
#include "app/draw/TextRenderer.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdio>
#include <cstdlib>
#include <memory>

// fontconfig keeps its configuration and caches until the process ends; a
// fuzzer started by hand has no LSAN_OPTIONS to say so (the presets' tests
// read tests/lsan.supp), so the harness carries the same rule itself.
extern "C" const char* __lsan_default_suppressions() { // NOLINT(bugprone-reserved-identifier)
    return "leak:libfontconfig.so\n";
}

namespace Fuzz {

namespace {

struct Surface {
    SDL_Surface* Pixels = nullptr;
    SDL_Renderer* Sdl = nullptr;
    std::unique_ptr<App::SpriteAtlas> Atlas;
    std::unique_ptr<App::TextRenderer> Text;
    std::unique_ptr<App::Renderer> Drawer;

    Surface() {
        if (!TTF_WasInit()) TTF_Init();
        Pixels = SDL_CreateRGBSurfaceWithFormat(0, 640, 360, 32, SDL_PIXELFORMAT_ARGB8888);
        Sdl = Pixels ? SDL_CreateSoftwareRenderer(Pixels) : nullptr;
        if (!Sdl) {
            std::fprintf(stderr, "fuzz harness: no software renderer: %s\n", SDL_GetError());
            std::abort();
        }
        Atlas = std::make_unique<App::SpriteAtlas>(Sdl);
        Text = std::make_unique<App::TextRenderer>(Sdl);
        if (!Text->Ready()) {
            std::fprintf(stderr, "fuzz harness: no text rendering\n");
            std::abort();
        }
    }
};

Surface& TheSurface() {
    // Kept until the process ends: libFuzzer never returns from its loop.
    static Surface* surface = new Surface();
    return *surface;
}

} // namespace

void Screen::Draw(const Engine::Node& root) {
    Surface& s = TheSurface();
    if (!s.Drawer) s.Drawer = std::make_unique<App::Renderer>(s.Sdl, *s.Atlas, *s.Text);
    s.Drawer->Draw(root);
}

void Screen::Forget() {
    TheSurface().Drawer.reset();
}

} // namespace Fuzz
