#include "app/paint/ArtText.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>

namespace App {

ArtText::ArtText() {
    if (!TTF_WasInit()) mOwnsTtf = TTF_Init() == 0;
}

ArtText::~ArtText() {
    for (auto& [key, font] : mFonts)
        if (font) TTF_CloseFont(font);
    if (mOwnsTtf) TTF_Quit();
}

TTF_Font* ArtText::Font(int pixelSize, bool bold, int outline) {
#if SDL_TTF_VERSION_ATLEAST(2, 0, 18)
    // One font of each face and outline, set to each size as it is needed:
    // opening a font and shaping with it the first time cost more than the
    // art's few words themselves.
    const auto key = std::make_tuple(0, bold, outline);
#else
    const auto key = std::make_tuple(pixelSize, bold, outline);
#endif
    auto it = mFonts.find(key);
    if (it == mFonts.end()) {
        // Read from memory: FreeType reads a glyph at a time, and through a
        // file that is a seek and a read for each.
        const char* path = bold ? HP_FONT_LATIN_BOLD : HP_FONT_LATIN;
        auto file = mFiles.find(path);
        if (file == mFiles.end()) {
            std::vector<uint8_t> bytes;
            size_t size = 0;
            if (void* data = SDL_LoadFile(path, &size)) {
                bytes.assign(static_cast<const uint8_t*>(data), static_cast<const uint8_t*>(data) + size);
                SDL_free(data);
            }
            file = mFiles.emplace(path, std::move(bytes)).first;
        }
        SDL_RWops* from = file->second.empty() ? nullptr
                                               : SDL_RWFromConstMem(file->second.data(),
                                                                    static_cast<int>(file->second.size()));
        TTF_Font* f = from ? TTF_OpenFontRW(from, 1, pixelSize) : nullptr;
        if (f && outline > 0) TTF_SetFontOutline(f, outline);
        it = mFonts.emplace(key, f).first;
        mSizes[f] = pixelSize;
    }
    TTF_Font* f = it->second;
    if (f && mSizes[f] != pixelSize) {
#if SDL_TTF_VERSION_ATLEAST(2, 0, 18)
        if (TTF_SetFontSize(f, pixelSize) != 0) return nullptr;
#endif
        mSizes[f] = pixelSize;
    }
    return f;
}

Mask ArtText::Render(const std::string& text, int pixelSize, bool bold, int outline) {
    Mask m;
    TTF_Font* f = Font(std::max(pixelSize, 1), bold, outline);
    if (!f || text.empty()) return m;
    SDL_Surface* s = TTF_RenderUTF8_Blended(f, text.c_str(), SDL_Color{255, 255, 255, 255});
    if (!s) return m;
    SDL_Surface* conv = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(s);
    if (!conv) return m;
    m.Width = conv->w;
    m.Height = conv->h;
    m.Alpha.resize(static_cast<size_t>(m.Width) * m.Height);
    SDL_LockSurface(conv);
    for (int y = 0; y < m.Height; ++y) {
        const auto* row = static_cast<const uint8_t*>(conv->pixels) + static_cast<size_t>(y) * conv->pitch;
        for (int x = 0; x < m.Width; ++x)
            m.Alpha[static_cast<size_t>(y) * m.Width + x] = row[x * 4 + 3];
    }
    SDL_UnlockSurface(conv);
    SDL_FreeSurface(conv);
    // Trim empty rows (fonts reserve room for accents) so centring is visual.
    int top = 0, bottom = m.Height;
    auto rowEmpty = [&](int y) {
        for (int x = 0; x < m.Width; ++x)
            if (m.Alpha[static_cast<size_t>(y) * m.Width + x] > 8) return false;
        return true;
    };
    while (top < bottom && rowEmpty(top))
        ++top;
    while (bottom > top && rowEmpty(bottom - 1))
        --bottom;
    if (top > 0 || bottom < m.Height) {
        Mask t;
        t.Width = m.Width;
        t.Height = bottom - top;
        t.Alpha.assign(m.Alpha.begin() + static_cast<ptrdiff_t>(top) * m.Width,
                       m.Alpha.begin() + static_cast<ptrdiff_t>(bottom) * m.Width);
        return t;
    }
    return m;
}

Mask Rotate180(const Mask& m) {
    Mask r = m;
    std::reverse(r.Alpha.begin(), r.Alpha.end());
    return r;
}

} // namespace App
