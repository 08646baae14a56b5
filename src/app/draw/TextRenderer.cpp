#include "app/draw/TextRenderer.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <functional>

namespace App {

namespace {
// Open fonts kept: every size of the four faces a window shows at a time, and
// then some for resizing.
constexpr size_t kOpenFonts = 48;
} // namespace

size_t TextRenderer::KeyHash::Combine(size_t h, size_t v) {
    return h ^ (v + 0x9e3779b9 + (h << 6) + (h >> 2));
}

size_t TextRenderer::KeyHash::operator()(const Key& k) const {
    size_t h = std::hash<std::string>()(std::get<0>(k));
    h = Combine(h, std::hash<int>()(std::get<1>(k) * 4 + std::get<2>(k) * 2 + std::get<3>(k)));
    return Combine(h, std::hash<int>()(std::get<4>(k) * 4 + std::get<5>(k)));
}

size_t TextRenderer::KeyHash::operator()(const WidthKey& k) const {
    return Combine(std::hash<std::string>()(std::get<0>(k)),
                   std::hash<int>()(std::get<1>(k) * 4 + std::get<2>(k) * 2 + std::get<3>(k)));
}

size_t TextRenderer::KeyHash::operator()(const WrapKey& k) const {
    size_t h = std::hash<std::string>()(std::get<0>(k));
    h = Combine(h, std::hash<int>()(std::get<1>(k) * 2 + std::get<2>(k)));
    return Combine(h, std::hash<int>()(std::get<3>(k)));
}

size_t TextRenderer::KeyHash::operator()(const FontKey& k) const {
    return std::hash<int>()(((std::get<2>(k) * 64 + std::get<3>(k)) * 2 + std::get<0>(k)) * 2 +
                            std::get<1>(k));
}

namespace {
size_t BytesOf(const TextTexture& t) {
    return (static_cast<size_t>(t.Width) * t.Height + static_cast<size_t>(t.OutlineWidth) * t.OutlineHeight) *
           4;
}
} // namespace

TextRenderer::TextRenderer(SDL_Renderer* renderer, size_t capacity, size_t byteBudget)
    : mRenderer(renderer), mByteBudget(byteBudget), mFonts(kOpenFonts,
                                                           [](TTF_Font*& f) {
                                                               if (f) TTF_CloseFont(f);
                                                               f = nullptr;
                                                           }),
      mTextures(std::max<size_t>(capacity, 8),
                [this](TextTexture& t) {
                    mTextureBytes -= std::min(mTextureBytes, BytesOf(t));
                    if (t.Fill) SDL_DestroyTexture(t.Fill);
                    if (t.Outline) SDL_DestroyTexture(t.Outline);
                    t = {};
                }),
      mWidths(std::max<size_t>(capacity, 8) * 8), mWraps(std::max<size_t>(capacity, 8)) {
    if (!TTF_WasInit()) mOwnsTtf = TTF_Init() == 0;
    mReady = TTF_WasInit() != 0;
}

TextRenderer::~TextRenderer() {
    mTextures.Clear();
    mFonts.Clear();
    if (mOwnsTtf) TTF_Quit();
}

bool TextRenderer::HasThai(const std::string& utf8) {
    // U+0E00..U+0E7F is E0 B8 80 .. E0 B9 BF in UTF-8.
    for (size_t i = 0; i + 1 < utf8.size(); ++i)
        if (static_cast<unsigned char>(utf8[i]) == 0xE0) {
            const auto n = static_cast<unsigned char>(utf8[i + 1]);
            if (n == 0xB8 || n == 0xB9) return true;
        }
    return false;
}

TTF_Font* TextRenderer::Font(bool thai, bool bold, int pixelSize, int outline) {
    const auto key = std::make_tuple(thai, bold, pixelSize, outline);
    if (TTF_Font** open = mFonts.Find(key)) return *open;
    const char* path =
        thai ? (bold ? HP_FONT_THAI_BOLD : HP_FONT_THAI) : (bold ? HP_FONT_LATIN_BOLD : HP_FONT_LATIN);
    TTF_Font* f = mReady ? TTF_OpenFont(path, pixelSize) : nullptr;
    if (!f && thai) f = TTF_OpenFont(bold ? HP_FONT_LATIN_BOLD : HP_FONT_LATIN, pixelSize);
    if (f) {
        // Without the script HarfBuzz guesses, and Thai vowels such as sara am
        // come out doubled.
        if (thai) TTF_SetFontScriptName(f, "Thai");
        TTF_SetFontHinting(f, TTF_HINTING_LIGHT);
        if (outline > 0) TTF_SetFontOutline(f, outline);
    }
    mFonts.Put(key, f);
    return f;
}

SDL_Texture* TextRenderer::Render(TTF_Font* font, const std::string& text, int wrapWidth, int lineAlign,
                                  int* w, int* h) {
    const SDL_Color white{255, 255, 255, 255};
    TTF_SetFontWrappedAlign(font, lineAlign == 1   ? TTF_WRAPPED_ALIGN_CENTER
                                  : lineAlign == 2 ? TTF_WRAPPED_ALIGN_RIGHT
                                                   : TTF_WRAPPED_ALIGN_LEFT);
    SDL_Surface* s =
        wrapWidth > 0
            ? TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), white, static_cast<Uint32>(wrapWidth))
        : wrapWidth == NewlinesOnly ? TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), white, 0)
                                    : TTF_RenderUTF8_Blended(font, text.c_str(), white);
    ++mShapes;
    if (!s) return nullptr;
    SDL_Texture* t = SDL_CreateTextureFromSurface(mRenderer, s);
    *w = s->w;
    *h = s->h;
    SDL_FreeSurface(s);
    if (t) {
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    }
    return t;
}

int TextRenderer::Width(const std::string& text, bool thai, int pixelSize, bool bold) {
    if (text.empty()) return 0;
    pixelSize = std::clamp(pixelSize, 1, 512);
    WidthKey key{text, pixelSize, bold, thai};
    if (const int* known = mWidths.Find(key)) return *known;
    TTF_Font* f = Font(thai, bold, pixelSize, 0);
    if (!f) return 0; // not kept: a font may open later
    int w = 0, h = 0;
    ++mShapes;
    if (TTF_SizeUTF8(f, text.c_str(), &w, &h) != 0) w = 0;
    mWidths.Put(std::move(key), w);
    return w;
}

int TextRenderer::Measure(const std::string& text, int pixelSize, bool bold) {
    return Width(text, HasThai(text), pixelSize, bold);
}

int TextRenderer::MeasurePart(const std::string& line, size_t bytes, int pixelSize, bool bold) {
    return Width(line.substr(0, std::min(bytes, line.size())), HasThai(line), pixelSize, bold);
}

namespace {

// Bytes of the letter at `i` together with the marks that sit on it (Thai
// vowels above and below, tone marks) and any other continuation bytes.
size_t LetterLength(const std::string& s, size_t i) {
    auto codeAt = [&](size_t at, size_t* len) -> uint32_t {
        const auto c = static_cast<unsigned char>(s[at]);
        size_t n = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 1;
        n = std::min(n, s.size() - at);
        uint32_t code = n == 1 ? c : c & (0xFF >> (n + 1));
        for (size_t k = 1; k < n; ++k)
            code = (code << 6) | (static_cast<unsigned char>(s[at + k]) & 0x3F);
        *len = n;
        return code;
    };
    auto isMark = [](uint32_t c) {
        return c == 0x0E31 || (c >= 0x0E34 && c <= 0x0E3A) || (c >= 0x0E47 && c <= 0x0E4E);
    };
    size_t len = 0;
    codeAt(i, &len);
    size_t end = i + len;
    while (end < s.size()) {
        size_t next = 0;
        if (!isMark(codeAt(end, &next))) break;
        end += next;
    }
    return end - i;
}

} // namespace

std::string TextRenderer::Wrap(const std::string& text, int pixelSize, bool bold, int width) {
    WrapKey key{text, pixelSize, bold, width};
    if (const std::string* known = mWraps.Find(key)) return *known;
    std::string out;
    size_t start = 0;
    while (start <= text.size()) {
        const size_t nl = text.find('\n', start);
        const std::string para = text.substr(start, nl == std::string::npos ? std::string::npos : nl - start);
        std::string line;
        size_t i = 0;
        while (i < para.size()) {
            // The next word with the spaces before it.
            size_t j = i;
            while (j < para.size() && para[j] == ' ')
                ++j;
            while (j < para.size() && para[j] != ' ')
                j += LetterLength(para, j);
            const std::string word = para.substr(i, j - i);
            if (Measure(line + word, pixelSize, bold) <= width) {
                line += word;
                i = j;
                continue;
            }
            if (!line.empty()) {
                out += line + "\n";
                line.clear();
                i = para.find_first_not_of(' ', i);
                if (i == std::string::npos) i = para.size();
                continue;
            }
            // A word longer than a whole line: as many letters as fit, at least one.
            size_t k = i;
            while (k < j) {
                const size_t n = LetterLength(para, k);
                if (k > i && Measure(para.substr(i, k + n - i), pixelSize, bold) > width) break;
                k += n;
            }
            out += para.substr(i, k - i) + "\n";
            i = k;
        }
        out += line;
        if (nl == std::string::npos) break;
        out += "\n";
        start = nl + 1;
    }
    return mWraps.Put(std::move(key), std::move(out));
}

const TextTexture* TextRenderer::Get(const std::string& text, int pixelSize, bool bold, bool outline,
                                     int wrapWidth, int lineAlign) {
    if (text.empty() || !mReady) return nullptr;
    pixelSize = std::clamp(pixelSize, 1, 512);
    if (wrapWidth == 0) lineAlign = 0; // one line: nothing to set
    Key key{text, pixelSize, bold, outline, wrapWidth, lineAlign};
    if (const TextTexture* known = mTextures.Find(key)) return known;
    const bool thai = HasThai(text);
    TTF_Font* f = Font(thai, bold, pixelSize, 0);
    if (!f) return nullptr;
    TextTexture tex;
    tex.Fill = Render(f, text, wrapWidth, lineAlign, &tex.Width, &tex.Height);
    if (!tex.Fill) return nullptr;
    if (outline) {
        const int px = std::max(1, pixelSize / 14);
        if (TTF_Font* of = Font(thai, bold, pixelSize, px)) {
            tex.Outline = Render(of, text, wrapWidth > 0 ? wrapWidth + 2 * px : wrapWidth, lineAlign,
                                 &tex.OutlineWidth, &tex.OutlineHeight);
            if (tex.Outline) SDL_SetTextureColorMod(tex.Outline, 0, 0, 0);
        }
    }
    // Over the budget, the oldest go first; the new one stays.
    const size_t bytes = BytesOf(tex);
    while (mTextures.Size() > 0 && mTextureBytes + bytes > mByteBudget)
        mTextures.EvictOldest();
    mTextureBytes += bytes;
    return &mTextures.Put(std::move(key), tex);
}

} // namespace App
