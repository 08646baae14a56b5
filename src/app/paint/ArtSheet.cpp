/*
 * Writes painted art to PNG files through SDL surfaces. One path packs a list of sprites in rows
 * on a checkerboard and blends them into a single sheet; the other paints the icon at each theme
 * size and saves each in its own folder. Both report failure by returning false, with the reason
 * in the error string if the caller passed one.
 */
#include "app/paint/ArtSheet.h"
#include "app/paint/IconPainter.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <filesystem>

namespace App {

bool ArtSheet::Write(const std::vector<ArtImage>& images, const std::string& path, std::string* error) {
    // Shelf packing at each sprite's pixel size, rows of at most sheetWidth.
    const int sheetWidth = 2400, gap = 12;
    struct Place {
        const ArtImage* Img;
        int X, Y;
    };
    std::vector<const ArtImage*> sorted;
    for (auto& i : images)
        sorted.push_back(&i);
    // With the tallest first, sprites of like height share a row and little room is lost under
    // them. The stable sort keeps equal heights in the caller's order.
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](auto* a, auto* b) { return a->PixelHeight > b->PixelHeight; });
    std::vector<Place> places;
    int x = gap, y = gap, rowH = 0;
    for (auto* img : sorted) {
        // The right-hand gap counts too: after a 1200-pixel sprite x is 1224, and a second one
        // would need 1224 + 1200 + 12 = 2436, so it starts a new row.
        if (x + img->PixelWidth + gap > sheetWidth) {
            x = gap;
            y += rowH + gap;
            rowH = 0;
        }
        places.push_back({img, x, y});
        x += img->PixelWidth + gap;
        rowH = std::max(rowH, img->PixelHeight);
    }
    // The loop adds a row's height to y only when the next row starts, so the last row is added
    // here.
    const int sheetHeight = y + rowH + gap;
    SDL_Surface* sheet =
        SDL_CreateRGBSurfaceWithFormat(0, sheetWidth, sheetHeight, 32, SDL_PIXELFORMAT_RGBA32);
    if (!sheet) {
        if (error) *error = SDL_GetError();
        return false;
    }
    // A mid-grey checkerboard shows transparency and soft shadows.
    auto* px = static_cast<uint8_t*>(sheet->pixels);
    for (int yy = 0; yy < sheetHeight; ++yy)
        for (int xx = 0; xx < sheetWidth; ++xx) {
            const uint8_t v = ((xx / 16 + yy / 16) % 2) ? 0x6a : 0x5c;
            uint8_t* p = px + yy * sheet->pitch + xx * 4;
            p[0] = v;
            p[1] = v;
            p[2] = static_cast<uint8_t>(v + 8);
            p[3] = 255;
        }
    for (auto& pl : places) {
        const ArtImage& img = *pl.Img;
        for (int yy = 0; yy < img.PixelHeight; ++yy)
            for (int xx = 0; xx < img.PixelWidth; ++xx) {
                const uint8_t* s = &img.Pixels[(static_cast<size_t>(yy) * img.PixelWidth + xx) * 4];
                uint8_t* d = px + (pl.Y + yy) * sheet->pitch + (pl.X + xx) * 4;
                // Straight alpha over an opaque sheet, whose own alpha stays 255. White at alpha
                // 128 over 0x5c (92) gives 128 + 45.8, stored as 174.
                const float a = s[3] / 255.f;
                for (int k = 0; k < 3; ++k)
                    d[k] = static_cast<uint8_t>(s[k] * a + d[k] * (1 - a) + 0.5f);
            }
    }
    std::error_code ec;
    const auto parent = std::filesystem::path(path).parent_path();
    // The result in ec is not read: if the folder can't be made, the save below fails and reports
    // it.
    if (!parent.empty()) std::filesystem::create_directories(parent, ec);
    const bool ok = IMG_SavePNG(sheet, path.c_str()) == 0;
    if (!ok && error) *error = IMG_GetError();
    SDL_FreeSurface(sheet);
    return ok;
}

bool ArtSheet::WriteIcons(const std::string& dir, const std::string& name, std::string* error) {
    for (int size : IconPainter::ThemeSizes()) {
        std::vector<uint8_t> pixels = IconPainter::Paint(size);
        const std::string n = std::to_string(size);
        const std::filesystem::path folder = std::filesystem::path(dir) / (n + "x" + n) / "apps";
        std::error_code ec;
        std::filesystem::create_directories(folder, ec);
        // The surface borrows the vector's memory rather than copying it, so pixels must stay
        // alive and unresized until the surface is freed.
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), size, size, 32, size * 4,
                                                            SDL_PIXELFORMAT_RGBA32);
        if (!s) {
            if (error) *error = SDL_GetError();
            return false;
        }
        const std::string path = (folder / (name + ".png")).string();
        const bool ok = IMG_SavePNG(s, path.c_str()) == 0;
        SDL_FreeSurface(s);
        if (!ok) {
            if (error) *error = path + ": " + IMG_GetError();
            return false;
        }
    }
    return true;
}

} // namespace App
