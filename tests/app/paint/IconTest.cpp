#include "app/paint/IconPainter.h"

#include <gtest/gtest.h>

#include <array>

namespace {

// The mean colour of the opaque part, for comparing sizes.
std::array<double, 3> Mean(const std::vector<uint8_t>& px) {
    std::array<double, 3> sum{};
    double weight = 0;
    for (size_t i = 0; i + 3 < px.size(); i += 4) {
        const double a = px[i + 3] / 255.0;
        for (int c = 0; c < 3; ++c)
            sum[c] += px[i + c] * a;
        weight += a;
    }
    for (double& s : sum)
        s /= weight > 0 ? weight : 1;
    return sum;
}

} // namespace

// Every size the desktop asks for is painted whole: a square tile with clear
// corners, opaque in the middle, and the same picture at 16 pixels as at 512.
TEST(Icon, EveryThemeSizeIsTheSamePicture) {
    const auto large = Mean(App::IconPainter::Paint(512));
    for (int size : App::IconPainter::ThemeSizes()) {
        SCOPED_TRACE(size);
        const std::vector<uint8_t> px = App::IconPainter::Paint(size);
        ASSERT_EQ(px.size(), static_cast<size_t>(size) * size * 4);
        auto alpha = [&](int x, int y) { return px[(static_cast<size_t>(y) * size + x) * 4 + 3]; };
        EXPECT_LT(alpha(0, 0), 40);
        EXPECT_LT(alpha(size - 1, size - 1), 80); // the shadow falls a little below
        EXPECT_EQ(alpha(size / 2, size / 2), 255);
        EXPECT_EQ(alpha(size / 2, size / 8), 255);
        const auto mean = Mean(px);
        for (int c = 0; c < 3; ++c)
            EXPECT_NEAR(mean[c], large[c], 12) << "channel " << c;
    }
}
