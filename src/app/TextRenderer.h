#pragma once
#include <cstddef>
#include <list>
#include <map>
#include <string>
#include <tuple>
#include <unordered_map>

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
// Latin font. Rendered textures are kept in a least-recently-used cache.
class TextRenderer {
  public:
    explicit TextRenderer(SDL_Renderer* renderer, size_t capacity = 256);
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
    size_t CacheSize() const { return mEntries.size(); }

  private:
    using Key = std::tuple<std::string, int, bool, bool, int, int>;
    struct KeyHash {
        size_t operator()(const Key& k) const;
    };
    struct Entry {
        TextTexture Tex;
        std::list<Key>::iterator Use;
    };
    TTF_Font* Font(bool thai, bool bold, int pixelSize, int outline);
    SDL_Texture* Render(TTF_Font* font, const std::string& text, int wrapWidth, int lineAlign, int* w,
                        int* h);
    void Evict();

    SDL_Renderer* mRenderer;
    size_t mCapacity;
    bool mReady = false;
    bool mOwnsTtf = false;
    std::map<std::tuple<bool, bool, int, int>, TTF_Font*> mFonts;
    std::unordered_map<Key, Entry, KeyHash> mEntries;
    std::list<Key> mUse; // front = most recent
};

} // namespace App
