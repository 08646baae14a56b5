#pragma once
#include "app/draw/LruMap.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <tuple>

struct SDL_Renderer;
struct SDL_Texture;
// SDL_ttf's own declaration of its font type.
typedef struct _TTF_Font TTF_Font; // NOLINT(bugprone-reserved-identifier)

namespace App {

// Rendered text in white (tinted when drawn), with an optional black outline
// texture that goes underneath. Sizes in pixels.
struct TextTexture {
    SDL_Texture* Fill = nullptr;
    SDL_Texture* Outline = nullptr;
    int Width = 0, Height = 0;               // of Fill
    int OutlineWidth = 0, OutlineHeight = 0; // of Outline
};

// Labels on SDL_ttf. Thai text (any code point in U+0E00..U+0E7F) uses the
// Thai font with HarfBuzz shaping for the Thai script; the rest uses the
// Latin font. Rendered textures, measured widths, wrapped texts and open fonts
// are each kept in a least-recently-used cache keyed by font, pixel size,
// style and text, so a label that does not change is laid out once.
class TextRenderer {
  public:
    // capacity: rendered texts kept, and at most byteBudget bytes of their
    // pixels (the newest is kept whatever its size); the measurements keep
    // eight times as many.
    explicit TextRenderer(SDL_Renderer* renderer, size_t capacity = 256, size_t byteBudget = kByteBudget);
    static constexpr size_t kByteBudget = 4 << 20;
    ~TextRenderer();
    TextRenderer(const TextRenderer&) = delete;
    TextRenderer& operator=(const TextRenderer&) = delete;

    bool Ready() const { return mReady; }
    // nullptr for empty text or when no font could be opened. wrapWidth > 0
    // breaks lines at that width (pixels). The pointer stays valid until the
    // next call.
    // Lines of a wrapped text are set left (0), centred (1) or right (2).
    const TextTexture* Get(const std::string& text, int pixelSize, bool bold, bool outline, int wrapWidth = 0,
                           int lineAlign = 0);
    // Width in pixels of a single line.
    int Measure(const std::string& text, int pixelSize, bool bold);
    // Width of part of a line in the font the whole line is drawn with.
    int MeasurePart(const std::string& line, size_t bytes, int pixelSize, bool bold);
    // Breaks `text` into lines no wider than `width` pixels at `pixelSize`:
    // at spaces, or between letters inside a word too long for a line (Thai
    // marks stay with their letter). Existing line breaks stay.
    std::string Wrap(const std::string& text, int pixelSize, bool bold, int width);
    // A wrap width that breaks only where the text has line breaks.
    static constexpr int NewlinesOnly = -1;

    static bool HasThai(const std::string& utf8);
    size_t CacheSize() const { return mTextures.Size(); }
    size_t CacheBytes() const { return mTextureBytes; }
    size_t MeasureCacheSize() const { return mWidths.Size(); }
    size_t FontCount() const { return mFonts.Size(); }
    // How many times text went through the font's layout (sized or rendered)
    // since start: a label drawn again unchanged adds nothing.
    uint64_t ShapeCount() const { return mShapes; }

  private:
    // text, pixel size, bold, outline, wrap width, line alignment
    using Key = std::tuple<std::string, int, bool, bool, int, int>;
    // text, pixel size, bold, Thai font: one line's width
    using WidthKey = std::tuple<std::string, int, bool, bool>;
    // text, pixel size, bold, width: the wrapped text
    using WrapKey = std::tuple<std::string, int, bool, int>;
    // Thai font, bold, pixel size, outline
    using FontKey = std::tuple<bool, bool, int, int>;
    struct KeyHash {
        size_t operator()(const Key& k) const;
        size_t operator()(const WidthKey& k) const;
        size_t operator()(const WrapKey& k) const;
        size_t operator()(const FontKey& k) const;
        static size_t Combine(size_t h, size_t v);
    };
    TTF_Font* Font(bool thai, bool bold, int pixelSize, int outline);
    SDL_Texture* Render(TTF_Font* font, const std::string& text, int wrapWidth, int lineAlign, int* w,
                        int* h);
    int Width(const std::string& text, bool thai, int pixelSize, bool bold);

    SDL_Renderer* mRenderer;
    bool mReady = false;
    bool mOwnsTtf = false;
    uint64_t mShapes = 0;
    size_t mByteBudget;
    size_t mTextureBytes = 0;
    LruMap<FontKey, TTF_Font*, KeyHash> mFonts;
    LruMap<Key, TextTexture, KeyHash> mTextures;
    LruMap<WidthKey, int, KeyHash> mWidths;
    LruMap<WrapKey, std::string, KeyHash> mWraps;
};

} // namespace App
