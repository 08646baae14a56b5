#pragma once
#include "app/draw/LruMap.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <tuple>
#include <unordered_map>
#include <vector>

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Surface;
// SDL_ttf's own declaration of its font type.
typedef struct _TTF_Font TTF_Font; // NOLINT(bugprone-reserved-identifier)

namespace App {

// Rendered text in white (tinted when drawn), with an optional black outline
// texture that goes underneath. Sizes in pixels.
struct TextTexture {
    SDL_Texture* Fill = nullptr;
    SDL_Texture* Outline = nullptr;
    // Colour pictures (emoji) of the text, the size of Fill, drawn over it untinted.
    SDL_Texture* Pictures = nullptr;
    int Width = 0, Height = 0;               // of Fill
    int OutlineWidth = 0, OutlineHeight = 0; // of Outline
};

// Labels on SDL_ttf. Thai text (any code point in U+0E00..U+0E7F) uses the
// Thai font with HarfBuzz shaping for the Thai script; the rest uses the
// Latin font. Rendered textures, measured widths, wrapped texts, fitted texts
// and open fonts are each kept in a least-recently-used cache keyed by font,
// pixel size, style and text, so a label that does not change is laid out
// once; each cache also holds at most a budget of bytes.
//
// Any text costs a bounded time, however long: what a box is given is cut to
// what the box can show (Fit) before any of it is measured or shaped, a
// wrapped line is measured once, not once per word, a render that fails is
// remembered like one that worked, and no texture is larger than the window.
class TextRenderer {
  public:
    // capacity: rendered texts kept, and at most byteBudget bytes of their
    // pixels (the newest is kept whatever its size); the measurements keep
    // eight times as many.
    explicit TextRenderer(SDL_Renderer* renderer, size_t capacity = 256, size_t byteBudget = kByteBudget);
    static constexpr size_t kByteBudget = 4 << 20;
    // Bytes of text (keys and results) each of the measuring caches holds at most.
    static constexpr size_t kTextBudget = 1 << 20;
    ~TextRenderer();
    TextRenderer(const TextRenderer&) = delete;
    TextRenderer& operator=(const TextRenderer&) = delete;

    bool Ready() const { return mReady; }
    // nullptr for empty text, when no font could be opened or the text could
    // not be rendered. wrapWidth > 0 breaks lines at that width (pixels). The
    // pointer stays valid until the next call. A texture is never larger than
    // the renderer's output: a text that would be is cut at its right and
    // bottom edges.
    // Lines of a wrapped text are set left (0), centred (1) or right (2).
    const TextTexture* Get(const std::string& text, int pixelSize, bool bold, bool outline, int wrapWidth = 0,
                           int lineAlign = 0);
    // Width in pixels of a single line.
    int Measure(const std::string& text, int pixelSize, bool bold);
    // Width of part of a line in the font the whole line is drawn with.
    int MeasurePart(const std::string& line, size_t bytes, int pixelSize, bool bold);
    // Breaks `text` into lines no wider than `width` pixels at `pixelSize`:
    // at spaces, or between letters inside a word too long for a line (Thai
    // marks stay with their letter). Existing line breaks stay. With
    // maxLines > 0 at most that many lines come out, and when text is left
    // over (or `more` says the text given was already cut) the last one ends
    // with an ellipsis within the width. Each line is measured once.
    std::string Wrap(const std::string& text, int pixelSize, bool bold, int width, int maxLines = 0,
                     bool more = false);
    // A wrap width that breaks only where the text has line breaks.
    static constexpr int NewlinesOnly = -1;

    // How a label shows `text` in a box of boxWidth x boxHeight (pixels at
    // pixelSize): as it is, a little smaller (Scale < 1: a caption, or a
    // one-line box, a little too long), or broken into the lines that fit the
    // box's height (Wrap == NewlinesOnly), the last one ending with an
    // ellipsis when text is left over. A box no wider than the font (an
    // unsized label) shows one line of at most what the design width can hold.
    // Costs a bounded time whatever the length of the text.
    struct Fitted {
        std::string Text;
        int Wrap = 0;
        float Scale = 1;
        size_t Bytes = 0;
    };
    const Fitted& Fit(const std::string& text, int pixelSize, bool bold, bool outline, float boxWidth,
                      float boxHeight);
    // A caption or a one-line box at least this much too wide for its box gets
    // a smaller font rather than a second line.
    static constexpr float kShrinkToFit = 0.78f;
    // The width an unsized label can show, in pixels at its font size.
    static constexpr int kUnsizedWidth = 2 * 1280;

    static bool HasThai(const std::string& utf8);
    size_t CacheSize() const { return mTextures.Size(); }
    size_t CacheBytes() const { return mTextureBytes; }
    size_t MeasureCacheSize() const { return mWidths.Size(); }
    // Bytes of text held by the width, wrap and fit caches together.
    size_t TextCacheBytes() const { return mWidthBytes + mWrapBytes + mFitBytes; }
    size_t FontCount() const { return mFonts.Size(); }
    // How many times text went through the font's layout (sized or rendered)
    // since start: a label drawn again unchanged adds nothing.
    uint64_t ShapeCount() const { return mShapes; }
    // Letters of text given to the font's layout since start.
    uint64_t ShapedBytes() const { return mShapedBytes; }

  private:
    // text, pixel size, bold, outline, wrap width, line alignment
    using Key = std::tuple<std::string, int, bool, bool, int, int>;
    // text, pixel size, bold, Thai font: one line's width
    using WidthKey = std::tuple<std::string, int, bool, bool>;
    // face (Latin, Thai, emoji, symbols), bold, pixel size, outline
    using FontKey = std::tuple<int, bool, int, int>;
    enum Face { kLatin = 0, kThai = 1, kEmoji = 2, kSymbols = 3 };
    // A stretch of text set in one font of the chain, its glyphs scaled by Scale
    // (a bitmap emoji font has one size).
    struct Piece {
        TTF_Font* Font = nullptr;
        size_t Begin = 0, End = 0;
        float Scale = 1;
    };
    struct KeyHash {
        size_t operator()(const Key& k) const;
        size_t operator()(const WidthKey& k) const;
        size_t operator()(const FontKey& k) const;
        static size_t Combine(size_t h, size_t v);
    };
    struct Measured {
        int Width = 0;
        size_t Bytes = 0;
    };
    struct Wrapped {
        std::string Text;
        size_t Bytes = 0;
    };
    TTF_Font* Font(bool thai, bool bold, int pixelSize, int outline);
    TTF_Font* FaceFont(int face, bool bold, int pixelSize, int outline);
    // The font of the chain that has `c`, after `primary` (the line's own font):
    // the other of Latin and Thai, then the emoji font, then the symbols; the
    // primary when none has it. `scale` is what its glyphs are scaled by.
    TTF_Font* FontFor(TTF_Font* primary, char32_t c, float* scale);
    // [begin, end) of `text` in pieces by the font that has each letter.
    std::vector<Piece> Pieces(TTF_Font* primary, const std::string& text, size_t begin, size_t end);
    // Whether some letter of `text` needs another font than `primary`.
    bool NeedsChain(TTF_Font* primary, const std::string& text);
    // A line or lines (split at line breaks when wrapWidth is NewlinesOnly) set
    // piece by piece through the chain; with outline > 0 the outline fonts'
    // pieces, placed where the fill's go.
    // The colour pictures go to `pictures` when it is given (else with the rest).
    SDL_Surface* Compose(TTF_Font* primary, const std::string& text, int wrapWidth, int lineAlign,
                         int outline, SDL_Surface** pictures = nullptr);
    SDL_Texture* ToTexture(SDL_Surface* s, int* w, int* h);
    SDL_Texture* Render(TTF_Font* font, const std::string& text, int wrapWidth, int lineAlign, int* w, int* h,
                        SDL_Texture** pictures = nullptr);
    int Width(const std::string& text, bool thai, int pixelSize, bool bold);
    // The font's width of text, not kept.
    int Shape(TTF_Font* font, const std::string& text);
    // Bytes of `text` from `at` that fit in `width` pixels, at whole letters,
    // by the glyphs' advances (at least one letter while text remains).
    size_t FitLetters(TTF_Font* font, const std::string& text, size_t at, size_t end, int width);
    // Lets the oldest entries of a measuring cache go until it is within its budget.
    template <class Map> static void Trim(Map& map, size_t& bytes, size_t add);

    SDL_Renderer* mRenderer;
    bool mReady = false;
    bool mOwnsTtf = false;
    uint64_t mShapes = 0;
    uint64_t mShapedBytes = 0;
    size_t mByteBudget;
    size_t mTextureBytes = 0;
    size_t mWidthBytes = 0;
    size_t mWrapBytes = 0;
    size_t mFitBytes = 0;
    LruMap<FontKey, TTF_Font*, KeyHash> mFonts;
    // What each open font is, to find the rest of its chain.
    std::unordered_map<TTF_Font*, FontKey> mFaceOf;
    LruMap<Key, TextTexture, KeyHash> mTextures;
    LruMap<WidthKey, Measured, KeyHash> mWidths;
    // text, pixel size, bold, width, lines, more: the wrapped text
    LruMap<Key, Wrapped, KeyHash> mWraps;
    // text, pixel size, bold, outline, box width, box height
    LruMap<Key, Fitted, KeyHash> mFits;
};

} // namespace App
