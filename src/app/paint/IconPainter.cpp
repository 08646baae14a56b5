#include "app/paint/IconPainter.h"
#include "app/paint/Canvas.h"
#include "app/paint/Shapes.h"

#include <algorithm>

namespace App {
using namespace Shapes;

namespace {
constexpr int kDesign = 256; // the icon is drawn on a 256x256 design

// A card of half extents (hw, hh) centred at (cx, cy), turned by deg.
struct CardShape {
    float Cx, Cy, Hw, Hh, Deg;
    float operator()(float x, float y) const {
        return Rotated([this](float u, float v) { return RoundBox(u, v, Cx, Cy, Hw, Hh, 12); }, Cx, Cy,
                       Deg)(x, y);
    }
};

void PaintCard(Canvas& c, const CardShape& card, bool front) {
    const Bounds all = Full(c);
    const auto shadow = [&](float x, float y) { return card(x - 3, y - 6); };
    c.Fill(shadow, Solid{Rgba{0, 0, 0, 0.45f}}, all, 8);
    c.Fill(card, Solid{Rgba::Hex(0xcfc6b4)}, all);
    const auto face = [&](float x, float y) { return card(x, y) + 3; };
    c.Fill(face, Vertical(card.Cy - card.Hh, card.Cy + card.Hh, Rgba::Hex(0xfffdf6), Rgba::Hex(0xeee6d2)),
           all);
    // Everything on the card is drawn in the card's own upright frame.
    const float cx = card.Cx, cy = card.Cy, deg = card.Deg;
    const auto onCard = [=](auto sdf) { return Rotated(sdf, cx, cy, deg); };
    if (!front) {
        // A red heart in the corner the front card leaves free.
        c.Fill(onCard([=](float x, float y) { return Heart(x, y, cx - 26, cy - 42, 19); }),
               Vertical(cy - 64, cy - 20, Rgba::Hex(0xe8424a), Rgba::Hex(0xa3141f)), all);
        return;
    }
    // A pine: three tiers and a trunk.
    const Rgba top = Rgba::Hex(0x2f9d5a), bottom = Rgba::Hex(0x135a30);
    c.Fill(onCard([=](float x, float y) { return RoundBox(x, y, cx, cy + 46, 7, 14, 2); }),
           Solid{Rgba::Hex(0x7a4a24)}, all);
    struct Tier {
        float Top, Base, Half;
    };
    for (const Tier t : {Tier{-28, 44, 46}, Tier{-46, 14, 36}, Tier{-62, -14, 26}}) {
        const auto tier = onCard([=](float x, float y) {
            return Polygon(x, y, {{cx, cy + t.Top}, {cx + t.Half, cy + t.Base}, {cx - t.Half, cy + t.Base}}) -
                   2;
        });
        c.Fill(tier, Vertical(cy + t.Top, cy + t.Base, top, bottom), all);
    }
    // A gold star on its tip.
    c.Fill(onCard([=](float x, float y) { return Circle(x, y, cx, cy - 64, 7); }), Solid{Rgba::Hex(0xf2c14e)},
           all);
}
} // namespace

const std::vector<int>& IconPainter::ThemeSizes() {
    static const std::vector<int> sizes{16, 24, 32, 48, 64, 128, 256, 512};
    return sizes;
}

std::vector<uint8_t> IconPainter::Paint(int pixels) {
    pixels = std::clamp(pixels, 1, 4096);
    Canvas c(kDesign, kDesign, static_cast<float>(pixels) / kDesign);
    const Bounds all = Full(c);
    const float m = kDesign / 2.f;
    // The tile: green felt in a gold rim, rounded like the desktop's icons.
    c.Fill([=](float x, float y) { return RoundBox(x, y, m, m + 3, 118, 118, 52); },
           Solid{Rgba{0, 0, 0, 0.35f}}, all, 6);
    c.Fill([=](float x, float y) { return RoundBox(x, y, m, m, 118, 118, 52); },
           Vertical(10, 246, Rgba::Hex(0xf6d77a), Rgba::Hex(0xa8771e)), all);
    c.Fill([=](float x, float y) { return RoundBox(x, y, m, m, 109, 109, 44); },
           Radial{m, m - 30, 170, Rgba::Hex(0x23965a), Rgba::Hex(0x0b3f25)}, all);
    PaintCard(c, CardShape{m - 26, m + 4, 54, 76, -16}, false);
    PaintCard(c, CardShape{m + 22, m + 2, 54, 76, 9}, true);
    std::vector<uint8_t> out(static_cast<size_t>(c.PixelWidth()) * c.PixelHeight() * 4);
    c.ToRgba8(out.data());
    return out;
}

} // namespace App
