/*
 * Checks how the display scale is chosen and how large the window becomes for it. Both tests are
 * tables of plain values: the first passes the texts of the possible sources to Choose, the second
 * passes a scale and the display's usable area to WindowSize. No window or display is opened.
 */
#include "app/shell/DisplayScale.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using App::DisplayScale;

TEST(DisplayScale, TheFirstReadableSourceSetsTheScale) {
    // The three texts are, in order of precedence, SDL's factor, GDK_SCALE and the X resources. A
    // dpi is divided by 96: 144 gives 1.5, 72 would give 0.75 but is raised to 1, and 9600 would
    // give 100 but stops at kMax.
    const struct {
        const char* Name;
        DisplayScale::Sources Sources;
        float Scale;
    } cases[] = {
        {"nothing said", {}, 1},
        {"Xft.dpi 192", {"", "", "Xft.dpi:\t192\n"}, 2},
        {"Xft.dpi 144 among other resources",
         {"", "", "Xcursor.size:\t48\nXft.dpi:\t144\nXft.hinting:\t1\n"},
         1.5f},
        {"Xft.dpi 96", {"", "", "Xft.dpi:\t96"}, 1},
        {"Xft.dpi 72 never shrinks the design", {"", "", "Xft.dpi: 72"}, 1},
        {"the last Xft.dpi holds", {"", "", "Xft.dpi: 96\nXft.dpi: 192\n"}, 2},
        {"a name that only ends in dpi", {"", "", "Foo.Xft.dpi: 192\n"}, 1},
        {"an unreadable Xft.dpi", {"", "", "Xft.dpi: lots\n"}, 1},
        {"a huge Xft.dpi is bounded", {"", "", "Xft.dpi: 9600\n"}, DisplayScale::kMax},
        {"GDK_SCALE over Xft.dpi", {"", "2", "Xft.dpi: 96\n"}, 2},
        {"GDK_SCALE must be whole", {"", "1.5", "Xft.dpi: 96\n"}, 1},
        {"SDL's factor over the rest", {"1.25", "2", "Xft.dpi: 192\n"}, 1.25f},
        {"an unreadable factor falls through", {"-2", "", "Xft.dpi: 192\n"}, 2},
    };
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(DisplayScale::Choose(c.Sources).Scale, c.Scale) << c.Name;
    // From tells which source won and the value it held, with the tab reduced to a space.
    EXPECT_EQ(DisplayScale::Choose({"", "", "Xft.dpi:\t192\n"}).From, "Xft.dpi 192");
}

TEST(DisplayScale, TheWindowGrowsWithTheScaleWithinTheDisplay) {
    // The design size times the scale is shrunk to fit, keeping its shape. Scale 3 wants 3840 by
    // 2160, but 2100 of height allows only 2100/720, about 2.917, and 1280 times that is 3733. An
    // empty area sets no limit.
    const struct {
        float Scale;
        SDL_Rect Usable;
        int W, H;
    } cases[] = {
        {1, {0, 0, 3840, 2160}, 1280, 720},
        {2, {0, 0, 3840, 2160}, 2560, 1440},
        {1.5f, {0, 0, 2560, 1440}, 1920, 1080},
        {2, {0, 0, 1920, 1080}, 1920, 1080}, // as large as the display allows, its shape kept
        {3, {0, 0, 3840, 2100}, 3733, 2100}, // a panel takes part of the height
        {2, {0, 0, 1024, 600}, 1280, 720},   // never below the design size
        {2, {0, 0, 0, 0}, 2560, 1440},       // no display bounds known
    };
    for (const auto& c : cases) {
        const SDL_Point p = DisplayScale::WindowSize(1280, 720, c.Scale, c.Usable);
        EXPECT_EQ(p.x, c.W) << c.Scale << " on " << c.Usable.w << "x" << c.Usable.h;
        EXPECT_EQ(p.y, c.H) << c.Scale << " on " << c.Usable.w << "x" << c.Usable.h;
    }
}

} // namespace
