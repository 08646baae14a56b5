#include "app/paint/ProceduralArt.h"
#include "app/draw/Renderer.h"
#include "app/draw/SpriteAtlas.h"
#include "app/draw/TextRenderer.h"
#include "engine/Widgets.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

namespace {
using Engine::Color;

// Draws node trees into a 1280x720 software surface.
class RendererTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_EQ(TTF_Init(), 0);
        mSurface = SDL_CreateRGBSurfaceWithFormat(0, 1280, 720, 32, SDL_PIXELFORMAT_ARGB8888);
        mSdl = SDL_CreateSoftwareRenderer(mSurface);
        ASSERT_TRUE(mSdl);
        mAtlas = std::make_unique<App::SpriteAtlas>(mSdl);
        mText = std::make_unique<App::TextRenderer>(mSdl);
        mRenderer = std::make_unique<App::Renderer>(mSdl, *mAtlas, *mText);
        mRoot = std::make_shared<Engine::Node>("Root");
        mRoot->SetSize({1280, 720});
    }
    void TearDown() override {
        mRenderer.reset();
        mText.reset();
        mAtlas.reset();
        SDL_DestroyRenderer(mSdl);
        SDL_FreeSurface(mSurface);
        TTF_Quit();
    }
    // Colour at a design point (y up, origin at the centre).
    SDL_Color At(float x, float y) {
        const int px = static_cast<int>(x + 640), py = static_cast<int>(360 - y);
        const Uint32 v = static_cast<Uint32*>(mSurface->pixels)[py * (mSurface->pitch / 4) + px];
        SDL_Color c;
        SDL_GetRGBA(v, mSurface->format, &c.r, &c.g, &c.b, &c.a);
        return c;
    }
    void Draw() { mRenderer->Draw(*mRoot); }

    SDL_Surface* mSurface = nullptr;
    SDL_Renderer* mSdl = nullptr;
    std::unique_ptr<App::SpriteAtlas> mAtlas;
    std::unique_ptr<App::TextRenderer> mText;
    std::unique_ptr<App::Renderer> mRenderer;
    std::shared_ptr<Engine::Node> mRoot;
};

void ExpectColor(SDL_Color c, Uint8 r, Uint8 g, Uint8 b) {
    EXPECT_NEAR(c.r, r, 3);
    EXPECT_NEAR(c.g, g, 3);
    EXPECT_NEAR(c.b, b, 3);
}

TEST_F(RendererTest, UnknownSpriteDrawsItsColour) {
    auto* p = mRoot->Add<Engine::Picture>("P");
    p->SetSprite("no/such/sprite");
    p->SetSize({100, 100});
    p->SetColor(Color::Rgb(0xff00ff));
    Draw();
    ExpectColor(At(0, 0), 255, 0, 255);
    ExpectColor(At(0, 80), 0, 0, 0);
}

TEST_F(RendererTest, LaterSiblingsDrawOnTopAndInactiveNodesNotAtAll) {
    auto* below = mRoot->Add<Engine::Picture>("Below");
    below->SetSize({200, 200});
    below->SetColor(Color::Rgb(0x0000ff));
    auto* above = mRoot->Add<Engine::Picture>("Above");
    above->SetSize({100, 100});
    above->SetColor(Color::Rgb(0x00ff00));
    auto* hidden = mRoot->Add<Engine::Picture>("Hidden");
    hidden->SetSize({40, 40});
    hidden->SetColor(Color::Rgb(0xff0000));
    hidden->SetActive(false);
    Draw();
    ExpectColor(At(0, 0), 0, 255, 0);
    ExpectColor(At(80, 0), 0, 0, 255);
}

TEST_F(RendererTest, ScrollViewClipsItsChildren) {
    auto* sv = mRoot->Add<Engine::ScrollView>("Scroll");
    sv->SetSize({100, 100});
    sv->SetColor(Color::Clear());
    auto* row = sv->Content()->Add<Engine::Picture>("Row");
    row->SetSize({300, 40});
    row->SetColor(Color::Rgb(0xffff00));
    row->SetLocalPosition({0, -50}); // the content hangs from the top edge: the row sits in the middle
    sv->SetScrollOffset(0);
    Draw();
    ExpectColor(At(0, 0), 255, 255, 0);
    ExpectColor(At(120, 0), 0, 0, 0);
}

TEST_F(RendererTest, HorizontalAndRadialFillsCrop) {
    auto* bar = mRoot->Add<Engine::Picture>("Bar");
    bar->SetSize({200, 20});
    bar->SetLocalPosition({0, 100});
    bar->SetFillMethod(Engine::FillMethod::Horizontal);
    bar->SetFillAmount(0.25f);
    auto* pie = mRoot->Add<Engine::Picture>("Pie");
    pie->SetSize({100, 100});
    pie->SetLocalPosition({0, -100});
    pie->SetFillMethod(Engine::FillMethod::Radial360);
    pie->SetFillAmount(0.25f); // twelve to three o'clock
    Draw();
    ExpectColor(At(-80, 100), 255, 255, 255);
    ExpectColor(At(20, 100), 0, 0, 0);
    ExpectColor(At(25, -75), 255, 255, 255);
    ExpectColor(At(-25, -75), 0, 0, 0);
    ExpectColor(At(25, -125), 0, 0, 0);
}

TEST_F(RendererTest, ALongLineStaysInsideItsInputAndKeepsTheCaretInView) {
    // A white field on red: a line far wider than the field draws nothing outside it.
    auto* back = mRoot->Add<Engine::Picture>("Back");
    back->SetSize({1280, 720});
    back->SetColor(Color::Rgb(0xff0000));
    auto* in = mRoot->Add<Engine::TextInput>("Input");
    in->SetSize({300, 50});
    in->SetColor(Color::White());
    in->SetFocused(true);
    in->SetText("ทดสอบข้อความยาวมาก a very long line of chat that goes on and on and on");
    Draw();
    auto red = [&](float x, float y) {
        const SDL_Color c = At(x, y);
        return c.r > 250 && c.g < 5 && c.b < 5;
    };
    for (float x = -400; x <= 400; x += 2)
        for (float y : {-34.f, -30.f, 30.f, 34.f}) // above and below the field
            EXPECT_TRUE(red(x, y)) << x << "," << y;
    for (float y = -20; y <= 20; y += 2)
        for (float x : {-154.f, -200.f, 154.f, 200.f, 300.f}) // beside it
            EXPECT_TRUE(red(x, y)) << x << "," << y;
    // Scrolled to the caret at the end: ink near the right edge, the start gone.
    auto inked = [&](float x0, float x1) {
        for (float x = x0; x <= x1; x += 1)
            for (float y = -10; y <= 10; y += 1) {
                const SDL_Color c = At(x, y);
                if (c.r < 120 && c.g < 120) return true;
            }
        return false;
    };
    EXPECT_TRUE(inked(110, 140));
}

// Hover and press change every button's look: a colour face and a picture face
// alike are lighter under the pointer and darker and smaller when held.
TEST_F(RendererTest, ButtonsShowHoverAndPress) {
    auto* plain = mRoot->Add<Engine::Button>("Plain");
    plain->SetSize({200, 100});
    plain->SetLocalPosition({-300, 0});
    plain->SetColor(Color::Rgb(0x406080));
    auto* art = mRoot->Add<Engine::Button>("Art");
    art->SetSize({200, 100});
    art->SetLocalPosition({300, 0});
    auto face = std::make_shared<Engine::Image>();
    face->Width = face->Height = 4;
    face->Pixels.assign(4 * 4 * 4, 0);
    for (size_t i = 0; i < face->Pixels.size(); i += 4) {
        face->Pixels[i + 1] = 150; // a green face
        face->Pixels[i + 3] = 255;
    }
    art->SetTexture(face);
    Draw();
    const SDL_Color plainIdle = At(-300, 0), artIdle = At(300, 0);
    auto brightness = [](SDL_Color c) { return c.r + c.g + c.b; };

    mRenderer->Hovered = plain;
    Draw();
    EXPECT_GT(brightness(At(-300, 0)), brightness(plainIdle) + 20);
    mRenderer->Hovered = art;
    Draw();
    EXPECT_GT(brightness(At(300, 0)), brightness(artIdle) + 20);

    mRenderer->Hovered = nullptr;
    mRenderer->Pressed = art;
    Draw();
    EXPECT_LT(brightness(At(300, 0)), brightness(artIdle) - 20);
    // Held, it sinks: its edge pulls in.
    ExpectColor(At(300 + 98, 0), 0, 0, 0);
}

// Whether a text stays on one line, shrinks or wraps is decided at the design
// size: a caption a little too long for its button shrinks at every window
// size rather than break into two lines at some of them.
TEST_F(RendererTest, ACaptionShrinksToOneLineAtEveryWindowSize) {
    auto* label = mRoot->Add<Engine::Label>("Caption");
    label->SetText("2 cards VIP");
    label->SetSize({96, 54});
    label->SetFontSize(19);
    label->SetBold(true);
    label->SetOutline(true);
    label->SetColor(Color::White());
    ASSERT_GT(mText->Measure("2 cards VIP", 19, true), 96) << "the caption is too long for its box";
    const std::string lines = mText->Wrap("2 cards VIP", 19, true, 96);
    EXPECT_EQ(lines, "2 cards\nVIP") << "wrapping would split it";
    // One line: ink on the centre row, none a line above or below it, in a
    // window of the design size and in one half as large again.
    for (int width : {1280, 1920}) {
        SCOPED_TRACE(width);
        const int height = width * 9 / 16;
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
        SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(surface);
        ASSERT_TRUE(sdl);
        {
            App::SpriteAtlas atlas(sdl);
            App::TextRenderer text(sdl);
            App::Renderer renderer(sdl, atlas, text);
            renderer.UpdateViewport();
            renderer.Draw(*mRoot);
            const float k = static_cast<float>(width) / 1280.f;
            auto inkInRow = [&](float y) {
                int ink = 0;
                const int py = static_cast<int>(static_cast<float>(height) / 2 - y * k);
                for (float x = -48; x < 48; x += 1) {
                    const int px = static_cast<int>(static_cast<float>(width) / 2 + x * k);
                    const Uint32 v = static_cast<Uint32*>(surface->pixels)[py * (surface->pitch / 4) + px];
                    SDL_Color c;
                    SDL_GetRGBA(v, surface->format, &c.r, &c.g, &c.b, &c.a);
                    if (c.r > 128) ++ink;
                }
                return ink;
            };
            EXPECT_GT(inkInRow(0), 0);
            EXPECT_EQ(inkInRow(16), 0);
            EXPECT_EQ(inkInRow(-16), 0);
        }
        SDL_DestroyRenderer(sdl);
        SDL_FreeSurface(surface);
    }
}

TEST_F(RendererTest, LetterboxKeepsTheDesignAspect) {
    const auto wide = App::Viewport::Fit(1920, 720);
    EXPECT_FLOAT_EQ(wide.Scale, 1);
    EXPECT_FLOAT_EQ(wide.OffsetX, 320);
    const auto tall = App::Viewport::Fit(640, 720);
    EXPECT_FLOAT_EQ(tall.Scale, 0.5f);
    EXPECT_FLOAT_EQ(tall.OffsetY, 180);
    // screen and design mappings are inverse
    const Engine::Vec2 s = tall.ToScreen({100, -50});
    const Engine::Vec2 back = tall.ToDesign(s.X, s.Y);
    EXPECT_NEAR(back.X, 100, 1e-3);
    EXPECT_NEAR(back.Y, -50, 1e-3);
}

TEST_F(RendererTest, ABackdropFillsAWiderScreenAndTheRestStaysInTheDesignArea) {
    // A phone's 19.5:9: the design area in the middle, 140 pixels beside it on each side.
    SDL_Surface* wide = SDL_CreateRGBSurfaceWithFormat(0, 1560, 720, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(wide);
    ASSERT_TRUE(sdl);
    {
        App::SpriteAtlas atlas(sdl);
        App::TextRenderer text(sdl);
        App::Renderer renderer(sdl, atlas, text);
        renderer.UpdateViewport();
        auto* back = mRoot->Add<Engine::Picture>("Backdrop");
        back->SetSprite("no/such/sprite");
        back->SetSize({1280, 720});
        back->SetColor(Color::Rgb(0xff00ff));
        auto* felt = mRoot->Add<Engine::Picture>("Felt");
        felt->SetSprite("no/such/sprite");
        felt->SetSize({1100, 560});
        felt->SetColor(Color::Rgb(0x00ff00));
        auto* corner = mRoot->Add<Engine::Picture>("Corner");
        corner->SetSprite("no/such/sprite");
        corner->SetSize({100, 100});
        corner->SetLocalPosition({-630, 0}); // half of it past the design area's edge
        corner->SetColor(Color::Rgb(0x0000ff));
        renderer.Draw(*mRoot);
        auto at = [&](int x, int y) {
            const Uint32 v = static_cast<Uint32*>(wide->pixels)[y * (wide->pitch / 4) + x];
            SDL_Color c;
            SDL_GetRGBA(v, wide->format, &c.r, &c.g, &c.b, &c.a);
            return c;
        };
        ExpectColor(at(10, 360), 255, 0, 255);   // the backdrop beside the design area
        ExpectColor(at(1550, 700), 255, 0, 255); // and in the far corner
        ExpectColor(at(780, 360), 0, 255, 0);    // the felt in the middle
        ExpectColor(at(160, 360), 0, 0, 255);    // the small picture inside the design area
        ExpectColor(at(120, 360), 255, 0, 255);  // and cut at its edge
    }
    SDL_DestroyRenderer(sdl);
    SDL_FreeSurface(wide);
}

TEST(TextRendererTest, PicksTheThaiFontByCodePoint) {
    struct Case {
        const char* Text;
        bool Thai;
    } cases[] = {{"harlowpine", false},  {"ตาม", true},          {"Call ตาม 100", true}, {"", false},
                 {"\xE0\xB9\x9B", true}, {"\xE0\xBA\x81", false} /* Lao, just past the Thai block */};
    for (auto& c : cases)
        EXPECT_EQ(App::TextRenderer::HasThai(c.Text), c.Thai) << c.Text;
}

// A picture whose left half is red and right half blue.
Engine::ImagePtr TwoHalves(int w, int h) {
    auto img = std::make_shared<Engine::Image>();
    img->Width = w;
    img->Height = h;
    img->Pixels.resize(static_cast<size_t>(w) * h * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint8_t* p = &img->Pixels[(static_cast<size_t>(y) * w + x) * 4];
            p[0] = x < w / 2 ? 255 : 0, p[1] = 0, p[2] = x < w / 2 ? 0 : 255, p[3] = 255;
        }
    return img;
}

// A turned picture is laid by hand on the software output: it lands where the
// turn puts it, stretched, tinted and blended over what lies under it, and
// the same whether the output was given or found.
TEST_F(RendererTest, TurnedAndMirroredPicturesLandWhereTheTurnPutsThem) {
    auto* under = mRoot->Add<Engine::Picture>("Under");
    under->SetSize({600, 600});
    under->SetColor(Color::Rgb(0x00ff00));
    auto* turned = mRoot->Add<Engine::Picture>("Turned");
    turned->SetTexture(TwoHalves(32, 16));
    turned->SetSize({200, 100});
    struct Case {
        const char* What;
        float Rotation;
        Engine::Vec2 Scale;
        float Alpha;
    };
    for (const Case& c :
         {Case{"a quarter turn", 90, {1, 1}, 1}, Case{"a quarter turn mirrored", 90, {-1, 1}, 1},
          Case{"half seen", 90, {1, 1}, 0.5f}}) {
        for (bool given : {false, true}) {
            if (given) mRenderer->SetOutputSurface(mSurface);
            turned->SetRotation(c.Rotation);
            turned->SetScale(c.Scale);
            turned->SetColor(Color(1, 1, 1, c.Alpha));
            Draw();
            // Turned a quarter anticlockwise the left half lies below; mirrored first, above.
            const bool mirrored = c.Scale.X < 0;
            const SDL_Color low = At(0, -60), high = At(0, 60);
            const SDL_Color red = mirrored ? high : low, blue = mirrored ? low : high;
            const auto k = static_cast<Uint8>(255 * c.Alpha), rest = static_cast<Uint8>(255 - k);
            SCOPED_TRACE(std::string(c.What) + (given ? ", output given" : ""));
            ExpectColor(red, k, rest, 0);
            ExpectColor(blue, 0, rest, k);
            ExpectColor(At(80, 0), 0, 255, 0);  // beyond its turned width
            ExpectColor(At(0, 120), 0, 255, 0); // beyond its turned height
        }
    }
}

} // namespace
