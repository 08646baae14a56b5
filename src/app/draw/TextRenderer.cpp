/*
 * Measures, wraps and draws UTF-8 text with SDL_ttf, keeping the results in caches. Fit turns a
 * text and its box into the string to draw, shrunk or wrapped, and Get turns a string into white
 * textures for the fill, an optional outline and colour pictures. Both take fonts from FaceFont,
 * and FontFor picks another face for characters that the main one lacks. Opening a font can push
 * another out of mFonts and close it, so a TTF_Font pointer held across such a call has to be
 * checked against mFaceOf. Callers add an entry's bytes to the matching counter before Put, and
 * the cache's callback takes them off again.
 */
#include "app/draw/TextRenderer.h"
#include "app/draw/FontFinder.h"
#include "engine/TextCut.h"
#include "engine/Utf8.h"
#include "engine/Widgets.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>

namespace App {

namespace {
// Open fonts kept: every size of the four faces a window shows at a time, and
// then some for resizing.
constexpr size_t kOpenFonts = 48;
} // namespace

// The shifted copies of h make the result depend on the order in which values are mixed in.
size_t TextRenderer::KeyHash::Combine(size_t h, size_t v) {
    return h ^ (v + 0x9e3779b9 + (h << 6) + (h >> 2));
}

// Size and the two flags pack without overlap: size 20, bold, no outline is 82. The last two
// numbers can overlap, as 100 with 5 and 101 with 1 both give 405; a hash may do that, as long as
// equal keys hash alike.
size_t TextRenderer::KeyHash::operator()(const Key& k) const {
    size_t h = std::hash<std::string>()(std::get<0>(k));
    h = Combine(h, std::hash<int>()(std::get<1>(k) * 4 + std::get<2>(k) * 2 + std::get<3>(k)));
    return Combine(h, std::hash<int>()(std::get<4>(k) * 4 + std::get<5>(k)));
}

size_t TextRenderer::KeyHash::operator()(const WidthKey& k) const {
    return Combine(std::hash<std::string>()(std::get<0>(k)),
                   std::hash<int>()(std::get<1>(k) * 4 + std::get<2>(k) * 2 + std::get<3>(k)));
}

// Get asks for outlines of at most 36 pixels (512 / 14), so the outline stays below the 64 that
// the size is multiplied by.
size_t TextRenderer::KeyHash::operator()(const FontKey& k) const {
    return std::hash<int>()(((std::get<2>(k) * 64 + std::get<3>(k)) * 2 + std::get<0>(k)) * 2 +
                            std::get<1>(k));
}

namespace {
// Four bytes a pixel. The picture layer has the size of the fill, so it counts as a second fill:
// 100 by 20 with pictures and an outline of 104 by 24 make 25984 bytes. Adding and evicting both
// use this sum, so it must not change for a stored entry.
size_t BytesOf(const TextTexture& t) {
    return (static_cast<size_t>(t.Width) * t.Height * (t.Pictures ? 2 : 1) +
            static_cast<size_t>(t.OutlineWidth) * t.OutlineHeight) *
           4;
}
} // namespace

TextRenderer::TextRenderer(SDL_Renderer* renderer, size_t capacity, size_t byteBudget)
    : mRenderer(renderer), mByteBudget(byteBudget), mFonts(kOpenFonts,
                                                           [this](TTF_Font*& f) {
                                                               // The lookup entry goes before the font is closed,
                                                               // since a font opened later may get the same
                                                               // address. A failed open is stored as null and has
                                                               // nothing to close.
                                                               mFaceOf.erase(f);
                                                               if (f) TTF_CloseFont(f);
                                                               f = nullptr;
                                                           }),
      mTextures(std::max<size_t>(capacity, 8),
                [this](TextTexture& t) {
                    // The min keeps the unsigned counter from wrapping below zero.
                    mTextureBytes -= std::min(mTextureBytes, BytesOf(t));
                    if (t.Fill) SDL_DestroyTexture(t.Fill);
                    if (t.Outline) SDL_DestroyTexture(t.Outline);
                    if (t.Pictures) SDL_DestroyTexture(t.Pictures);
                    t = {};
                }),
      mWidths(std::max<size_t>(capacity, 8) * 8,
              [this](Measured& m) { mWidthBytes -= std::min(mWidthBytes, m.Bytes); }),
      mWraps(std::max<size_t>(capacity, 8),
             [this](Wrapped& w) { mWrapBytes -= std::min(mWrapBytes, w.Bytes); }),
      mFits(std::max<size_t>(capacity, 8) * 2,
            [this](Fitted& f) { mFitBytes -= std::min(mFitBytes, f.Bytes); }) {
    // SDL_ttf may already have been started elsewhere; only a start made here is matched by
    // TTF_Quit in the destructor.
    if (!TTF_WasInit()) mOwnsTtf = TTF_Init() == 0;
    mReady = TTF_WasInit() != 0;
}

TextRenderer::~TextRenderer() {
    mTextures.Clear();
    mWidths.Clear();
    mWraps.Clear();
    mFits.Clear();
    // Fonts have to be closed while SDL_ttf still runs, so this comes before TTF_Quit.
    mFonts.Clear();
    if (mOwnsTtf) TTF_Quit();
}

// One Thai character anywhere puts the whole text in the Thai face. Stopping one byte early keeps
// the look at the second byte inside the string.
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
    return FaceFont(thai ? kThai : kLatin, bold, pixelSize, outline);
}

TTF_Font* TextRenderer::FaceFont(int face, bool bold, int pixelSize, int outline) {
    // The emoji font has pictures of one size, in colour: one of it serves every
    // size, and it takes no outline.
    if (face == kEmoji) bold = false, pixelSize = 0, outline = 0;
    // Built after the emoji values are levelled, so that requests for the emoji font at any size
    // share one entry.
    const auto key = std::make_tuple(face, bold, pixelSize, outline);
    // A found entry may hold null, which means that opening this font failed before; it is
    // returned without another search for the file.
    if (TTF_Font** open = mFonts.Find(key)) return *open;
    std::string path;
    switch (face) {
    case kThai:
        path = FontFinder::Find("Loma", bold, bold ? HP_FONT_THAI_BOLD : HP_FONT_THAI);
        break;
    case kEmoji:
        path = FontFinder::Find("Noto Color Emoji", false, HP_FONT_EMOJI);
        break;
    case kSymbols:
        path = FontFinder::Find("Symbola", false, HP_FONT_SYMBOLS);
        break;
    default:
        path = FontFinder::Find("DejaVu Sans", bold, bold ? HP_FONT_LATIN_BOLD : HP_FONT_LATIN);
    }
    TTF_Font* f = mReady && !path.empty() ? TTF_OpenFont(path.c_str(), std::max(pixelSize, 1)) : nullptr;
    // The Latin font stands in when the Thai one cannot be opened. It is kept under the Thai key,
    // so the search is not repeated.
    if (!f && face == kThai) {
        const std::string latin =
            FontFinder::Find("DejaVu Sans", bold, bold ? HP_FONT_LATIN_BOLD : HP_FONT_LATIN);
        if (!latin.empty()) f = TTF_OpenFont(latin.c_str(), pixelSize);
    }
    if (f) {
        // Without the script HarfBuzz guesses, and Thai vowels such as sara am
        // come out doubled.
        if (face == kThai) TTF_SetFontScriptName(f, "Thai");
        if (face != kEmoji) TTF_SetFontHinting(f, TTF_HINTING_LIGHT);
        if (outline > 0) TTF_SetFontOutline(f, outline);
        // Symbola draws its pictures bold or not; asked for bold, it is made so.
        if (face == kSymbols && bold) TTF_SetFontStyle(f, TTF_STYLE_BOLD);
        // Gives the way back from an open font to its face, weight, size and outline. FontFor,
        // Render and Compose rely on it, and a missing entry tells them that the font has been
        // closed.
        mFaceOf[f] = key;
    }
    mFonts.Put(key, f);
    return f;
}

namespace {

// Code points that draw nothing of their own but join or change the letter before.
bool Joiner(char32_t c) {
    return c == 0x200D || c == 0xFE0E || c == 0xFE0F || c == 0x20E3 || (c >= 0x1F3FB && c <= 0x1F3FF) ||
           (c >= 0xE0020 && c <= 0xE007F);
}

// Pictures that the emoji font draws in colour even where the text's font
// has a plain drawing of its own (DejaVu has the faces, for one).
bool Pictograph(char32_t c) {
    return c >= 0x1F000 && c <= 0x1FAFF;
}

} // namespace

TTF_Font* TextRenderer::FontFor(TTF_Font* primary, char32_t c, float* scale) {
    *scale = 1;
    // ASCII leaves early, which keeps plain text cheap. A joiner has no drawing of its own to look
    // for, so it does not cause a change of font.
    if (!primary || c < 0x80 || Joiner(c)) return primary;
    const bool picture = Pictograph(c);
    if (!picture && TTF_GlyphIsProvided32(primary, static_cast<Uint32>(c))) return primary;
    const auto it = mFaceOf.find(primary);
    if (it == mFaceOf.end()) return primary;
    const auto [face, bold, px, outline] = it->second;
    // Only the Thai face falls back on Latin first; the others try Thai.
    const int other = face == kThai ? int{kLatin} : int{kThai};
    const std::array<int, 4> chain = picture ? std::array<int, 4>{kEmoji, face, other, kSymbols}
                                             : std::array<int, 4>{other, kEmoji, kSymbols, kSymbols};
    for (const int next : chain) {
        if (next == face) return primary;
        TTF_Font* f = FaceFont(next, bold, px, outline);
        // Opening it may have let the primary go from the open fonts; it stays
        // open while its key is the newest, so look again.
        if (!mFaceOf.count(primary)) return nullptr;
        if (!f || !TTF_GlyphIsProvided32(f, static_cast<Uint32>(c))) continue;
        if (next == kEmoji) {
            // The emoji pictures have one fixed size, so they are scaled to the line height of the
            // text: a text font 24 high and an emoji font 128 high give 0.1875.
            const int own = std::max(1, TTF_FontHeight(f));
            *scale = static_cast<float>(TTF_FontHeight(primary)) / static_cast<float>(own);
        }
        return f;
    }
    // No face has the character, so the primary font draws its own sign for a missing glyph.
    return primary;
}

// Tells whether a text needs more than its primary font. Callers use it to keep the quick path,
// one SDL_ttf call for the whole string, wherever that is enough.
bool TextRenderer::NeedsChain(TTF_Font* primary, const std::string& text) {
    if (!primary) return false;
    for (size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c < 0x80) {
            ++i;
            continue;
        }
        const char32_t cp = Engine::Utf8::Next(text, i);
        if (Pictograph(cp) || (!Joiner(cp) && !TTF_GlyphIsProvided32(primary, static_cast<Uint32>(cp))))
            return true;
    }
    return false;
}

// Splits [begin, end) into runs of one font each. The first code point of a letter chooses the
// font and its marks come along, so a vowel or tone mark is shaped together with its base.
std::vector<TextRenderer::Piece> TextRenderer::Pieces(TTF_Font* primary, const std::string& text,
                                                      size_t begin, size_t end) {
    std::vector<Piece> out;
    for (size_t i = begin; i < end;) {
        size_t next = i;
        float scale = 1;
        TTF_Font* f = FontFor(primary, Engine::Utf8::Next(text, next), &scale);
        if (!f) f = primary;
        // At least one byte, so the loop moves on, and never past the end of the range, even if
        // the letter would reach further.
        const size_t n = std::max<size_t>(1, std::min(Engine::TextCut::LetterLength(text, i), end - i));
        // Neighbours in the same font are joined into one run, which lets SDL_ttf shape and kern
        // across them.
        if (!out.empty() && out.back().Font == f)
            out.back().End = i + n;
        else
            out.push_back(Piece{f, i, i + n, scale});
        i += n;
    }
    return out;
}

SDL_Texture* TextRenderer::Render(TTF_Font* font, const std::string& text, int wrapWidth, int lineAlign,
                                  int* w, int* h, SDL_Texture** pictures) {
    // White, so that a colour modulation on the texture can turn it into any colour.
    const SDL_Color white{255, 255, 255, 255};
    ++mShapes;
    mShapedBytes += text.size();
    const auto it = mFaceOf.find(font);
    const int outline = it == mFaceOf.end() ? 0 : std::get<3>(it->second);
    // A text with a positive wrap width is not composed from pieces: SDL_ttf breaks its lines
    // itself, in the primary font alone. Fit avoids that case by putting in the line breaks first.
    if (wrapWidth <= 0 && NeedsChain(font, text)) {
        SDL_Surface* colour = nullptr;
        SDL_Texture* t =
            ToTexture(Compose(font, text, wrapWidth, lineAlign, outline, pictures ? &colour : nullptr), w, h);
        if (colour) {
            int pw = 0, ph = 0;
            *pictures = ToTexture(colour, &pw, &ph);
        }
        return t;
    }
    TTF_SetFontWrappedAlign(font, lineAlign == 1   ? TTF_WRAPPED_ALIGN_CENTER
                                  : lineAlign == 2 ? TTF_WRAPPED_ALIGN_RIGHT
                                                   : TTF_WRAPPED_ALIGN_LEFT);
    // Three ways: a positive width lets SDL_ttf wrap, NewlinesOnly passes 0 so that it breaks at
    // line breaks alone, and anything else gives one line.
    SDL_Surface* s =
        wrapWidth > 0
            ? TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), white, static_cast<Uint32>(wrapWidth))
        : wrapWidth == NewlinesOnly ? TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), white, 0)
                                    : TTF_RenderUTF8_Blended(font, text.c_str(), white);
    return ToTexture(s, w, h);
}

// Draws a text of several fonts in three steps: render each piece and note its place, size a
// canvas from the widest line, then copy the pieces on. Returns null when the fill's font cannot
// be had; otherwise the caller owns the canvas and the picture surface.
SDL_Surface* TextRenderer::Compose(TTF_Font* primary, const std::string& text, int wrapWidth, int lineAlign,
                                   int outline, SDL_Surface** pictures) {
    const SDL_Color white{255, 255, 255, 255};
    // Where the pieces go is what the fill's fonts make of them; the outline's
    // pieces (outline pixels bigger on every side) go to the same places.
    TTF_Font* fill = primary;
    if (outline > 0) {
        const auto [face, bold, px, o] = mFaceOf.at(primary);
        fill = FaceFont(face, bold, px, 0);
        // Opening the fill's font may have closed the outline font passed in, so it is looked up
        // again before use.
        if (!fill || !mFaceOf.count(primary)) return nullptr;
    }
    struct Placed {
        SDL_Surface* S;
        int X, Y;
        size_t Line;
        bool Picture;
    };
    // These surfaces belong to the list until they are freed at the end, which also happens when
    // no canvas could be made.
    std::vector<Placed> placed;
    std::vector<int> lineWidths;
    const int skip = TTF_FontLineSkip(fill), ascent = TTF_FontAscent(fill);
    int width = 1, lines = 0;
    // The bound includes text.size(), so a text ending in a line break gets an empty last line:
    // "a\n" makes two lines.
    for (size_t start = 0; start <= text.size(); ++lines) {
        size_t end = wrapWidth == NewlinesOnly ? text.find('\n', start) : std::string::npos;
        if (end == std::string::npos) end = text.size();
        int x = 0;
        const auto fillPieces = Pieces(fill, text, start, end);
        const auto drawnPieces = outline > 0 ? Pieces(primary, text, start, end) : fillPieces;
        for (size_t k = 0; k < fillPieces.size() && k < drawnPieces.size(); ++k) {
            const Piece& p = fillPieces[k];
            const Piece& d = drawnPieces[k];
            const std::string part = text.substr(p.Begin, p.End - p.Begin);
            int pw = 0, ph = 0;
            TTF_SizeUTF8(p.Font, part.c_str(), &pw, &ph);
            // Measured with the fill's font for the outline too, so both advance by the same
            // amount and stay in step.
            const int advance = static_cast<int>(std::lround(static_cast<float>(pw) * p.Scale));
            SDL_Surface* s = TTF_RenderUTF8_Blended(d.Font, part.c_str(), white);
            if (s && d.Scale != 1) {
                SDL_Surface* small = SDL_CreateRGBSurfaceWithFormat(
                    0, std::max(1, static_cast<int>(std::lround(static_cast<float>(s->w) * d.Scale))),
                    std::max(1, static_cast<int>(std::lround(static_cast<float>(s->h) * d.Scale))), 32,
                    SDL_PIXELFORMAT_ARGB8888);
                if (small) {
                    // Without blending the scaled copy takes over the alpha as it is, instead of
                    // being mixed with the empty target.
                    SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_NONE);
                    SDL_BlitScaled(s, nullptr, small, nullptr);
                }
                SDL_FreeSurface(s);
                // May be null when the smaller surface could not be made. The piece is then left
                // out, but x still moves on, so what follows keeps its place.
                s = small;
            }
            if (s) {
                // On the line's baseline; a picture that does not take an
                // outline sits where the fill's does.
                const int shift = outline > 0 && d.Scale != 1 ? outline : 0;
                const int top =
                    ascent -
                    static_cast<int>(std::lround(static_cast<float>(TTF_FontAscent(d.Font)) * d.Scale));
                placed.push_back(
                    {s, x + shift, lines * skip + top + shift, static_cast<size_t>(lines), d.Scale != 1});
            }
            x += advance;
        }
        lineWidths.push_back(x);
        width = std::max(width, x);
        if (end >= text.size()) {
            // Leaving by break skips the loop's own increment, so the last line is counted here.
            ++lines;
            break;
        }
        start = end + 1;
    }
    // Three lines with a skip of 24 and a font height of 22 come to 70: only the last line counts
    // with its full height.
    const int height = std::max(1, (lines - 1) * skip + TTF_FontHeight(primary));
    const auto blank = [&] {
        SDL_Surface* c =
            SDL_CreateRGBSurfaceWithFormat(0, width + 2 * outline, height, 32, SDL_PIXELFORMAT_ARGB8888);
        // Transparent but white: soft glyph edges mix with the colour beneath them, and black
        // would leave a dark rim.
        if (c) SDL_FillRect(c, nullptr, SDL_MapRGBA(c->format, 255, 255, 255, 0));
        return c;
    };
    SDL_Surface* canvas = blank();
    SDL_Surface* colour = nullptr;
    if (pictures) {
        // Pictures get a layer of their own so that tinting the text leaves their colours alone.
        // It is made only when there is a picture; without it they go on the canvas with the
        // letters.
        const bool any = std::any_of(placed.begin(), placed.end(), [](const Placed& p) { return p.Picture; });
        *pictures = colour = any ? blank() : nullptr;
    }
    if (canvas) {
        // Each line set left, centred or right.
        for (const Placed& p : placed) {
            SDL_Surface* onto = p.Picture && colour ? colour : canvas;
            // What the line leaves free: 60 of 100 leaves 40, so centred text moves by 20 and
            // right-aligned text by 40.
            const int room = width - lineWidths[std::min(p.Line, lineWidths.size() - 1)];
            const int dx = lineAlign == 1 ? room / 2 : lineAlign == 2 ? room : 0;
            // Boxes of neighbouring pieces may overlap; blending keeps the clear part of one from
            // wiping out the other.
            SDL_SetSurfaceBlendMode(p.S, SDL_BLENDMODE_BLEND);
            SDL_Rect to{p.X + dx, p.Y, p.S->w, p.S->h};
            SDL_BlitSurface(p.S, nullptr, onto, &to);
        }
    }
    for (const Placed& p : placed)
        SDL_FreeSurface(p.S);
    return canvas;
}

// Takes over the surface and frees it on every path. The sizes written are those after cropping,
// so they match the texture; with no surface they are left untouched.
SDL_Texture* TextRenderer::ToTexture(SDL_Surface* s, int* w, int* h) {
    if (!s) return nullptr;
    // Nothing larger than the window: what would lie beyond it is let go.
    int maxW = 0, maxH = 0;
    // When the output size cannot be read, 4096 each way is the limit.
    if (SDL_GetRendererOutputSize(mRenderer, &maxW, &maxH) != 0 || maxW <= 0 || maxH <= 0) maxW = maxH = 4096;
    if (s->w > maxW || s->h > maxH) {
        SDL_Surface* part = SDL_CreateRGBSurfaceWithFormat(0, std::min(s->w, maxW), std::min(s->h, maxH), 32,
                                                           s->format->format);
        if (part) {
            // The part kept is the top left corner, copied with its alpha unchanged.
            SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_NONE);
            SDL_Rect from{0, 0, part->w, part->h};
            SDL_BlitSurface(s, &from, part, nullptr);
        }
        SDL_FreeSurface(s);
        s = part;
        if (!s) return nullptr;
    }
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

// Makes room before a new entry's bytes are added: evicting lowers the counter through the cache's
// callback. An entry larger than the whole budget empties the cache and is still stored.
template <class Map> void TextRenderer::Trim(Map& map, size_t& bytes, size_t add) {
    while (map.Size() > 0 && bytes + add > kTextBudget)
        map.EvictOldest();
}

// The width of the shaped text, kerning included. Each piece is scaled and rounded by itself, as
// in Compose, so that measured and drawn widths agree.
int TextRenderer::Shape(TTF_Font* font, const std::string& text) {
    if (text.empty() || !font) return 0;
    ++mShapes;
    mShapedBytes += text.size();
    int total = 0;
    const bool chain = NeedsChain(font, text);
    for (const Piece& p :
         chain ? Pieces(font, text, 0, text.size()) : std::vector<Piece>{{font, 0, text.size()}}) {
        int w = 0, h = 0;
        // SDL_ttf reads up to a terminating zero, so each piece needs a string of its own. A piece
        // that cannot be measured counts as zero wide.
        if (TTF_SizeUTF8(p.Font, text.substr(p.Begin, p.End - p.Begin).c_str(), &w, &h) != 0) w = 0;
        total += static_cast<int>(std::lround(static_cast<float>(w) * p.Scale));
    }
    return total;
}

// The face is passed in rather than worked out here, because a part of a line has to be measured
// in the face of the whole line.
int TextRenderer::Width(const std::string& text, bool thai, int pixelSize, bool bold) {
    if (text.empty()) return 0;
    // Clamped before the key is made, so sizes beyond the range share the entry of the nearest
    // allowed one.
    pixelSize = std::clamp(pixelSize, 1, 512);
    WidthKey key{text, pixelSize, bold, thai};
    if (const Measured* known = mWidths.Find(key)) return known->Width;
    TTF_Font* f = Font(thai, bold, pixelSize, 0);
    if (!f) return 0; // the failed open is kept with the fonts
    const Measured m{Shape(f, text), text.size() + sizeof(Measured)};
    Trim(mWidths, mWidthBytes, m.Bytes);
    mWidthBytes += m.Bytes;
    mWidths.Put(std::move(key), m);
    return m.Width;
}

int TextRenderer::Measure(const std::string& text, int pixelSize, bool bold) {
    return Width(text, HasThai(text), pixelSize, bold);
}

int TextRenderer::MeasurePart(const std::string& line, size_t bytes, int pixelSize, bool bold) {
    // Thai is looked for in the whole line: the Latin start of a line with Thai further on is
    // drawn in the Thai face, and so is measured in it.
    return Width(line.substr(0, std::min(bytes, line.size())), HasThai(line), pixelSize, bold);
}

// A quick estimate from single glyph advances, without shaping; Wrap checks it afterwards with
// Shape. With advances of 10 and a width of 25 it takes two letters.
size_t TextRenderer::FitLetters(TTF_Font* font, const std::string& text, size_t at, size_t end, int width) {
    size_t i = at;
    int used = 0;
    while (i < end) {
        const size_t n = std::min(Engine::TextCut::LetterLength(text, i), end - i);
        int advance = 0;
        for (size_t k = i; k < i + n;) {
            const char32_t c = Engine::Utf8::Next(text, k);
            int minX = 0, maxX = 0, minY = 0, maxY = 0, a = 0;
            float scale = 1;
            TTF_Font* f = FontFor(font, c, &scale);
            if (f && TTF_GlyphMetrics32(f, static_cast<Uint32>(c), &minX, &maxX, &minY, &maxY, &a) == 0)
                advance += static_cast<int>(std::lround(static_cast<float>(a) * scale));
        }
        // The first letter is taken even when it is too wide; otherwise Wrap would make no
        // progress in a narrow box.
        if (i > at && used + advance > width) break;
        used += advance;
        i += n;
    }
    return i - at;
}

std::string TextRenderer::Wrap(const std::string& text, int pixelSize, bool bold, int width, int maxLines,
                               bool more) {
    pixelSize = std::clamp(pixelSize, 1, 512);
    // Zero means no limit on lines.
    maxLines = std::max(0, maxLines);
    Key key{text, pixelSize, bold, more, width, maxLines};
    if (const Wrapped* known = mWraps.Find(key)) return known->Text;
    TTF_Font* f = Font(HasThai(text), bold, pixelSize, 0);
    // Without a font nothing can be measured, so the text goes back unwrapped and is not stored.
    if (!f) return text;
    const std::string ellipsis = TTF_GlyphIsProvided32(f, 0x2026) ? "\xE2\x80\xA6" : "...";
    std::string out;
    int lines = 0;
    // The longest prefix of [from, to) that the font sets within `room`, at
    // whole letters and at least one: measured once, shortened by a letter
    // while the shaped line is wider than the advances said.
    const auto settle = [&](size_t from, size_t to, int room, const std::string& end) {
        // At most four tries, each dropping one letter, because every try shapes the text again.
        for (int tries = 0; tries < 4 && to > from; ++tries) {
            if (Shape(f, text.substr(from, to - from) + end) <= room) break;
            size_t back = from;
            for (size_t at = from; at < to;) {
                back = at;
                at += std::max<size_t>(1, Engine::TextCut::LetterLength(text, at));
            }
            // Only one letter is left; it stays, even if too wide.
            if (back == from) break;
            to = back;
        }
        return to;
    };
    size_t start = 0;
    bool done = false;
    while (!done && start <= text.size()) {
        const size_t nl = text.find('\n', start);
        const size_t end = nl == std::string::npos ? text.size() : nl;
        const bool lastPara = nl == std::string::npos;
        size_t i = start;
        // The body runs at least once, so an empty paragraph still gives its blank line.
        do {
            if (lines > 0) out += '\n';
            ++lines;
            const bool lastLine = maxLines > 0 && lines == maxLines;
            size_t fit = i + FitLetters(f, text, i, end, width);
            size_t lineEnd = fit, next = fit;
            if (fit < end) {
                // Break at the last space that leaves something on the line.
                size_t space = fit;
                // The search starts at the first letter that did not fit, so a word ending right
                // there stays whole. In "hello world" with room for eight letters it goes back to
                // 5 and the line is "hello".
                while (space > i && text[space] != ' ')
                    --space;
                if (space > i) {
                    lineEnd = space;
                    while (lineEnd > i && text[lineEnd - 1] == ' ')
                        --lineEnd;
                    next = space;
                    // Nothing but spaces stood before the break, which would leave an empty line,
                    // so the word is broken where the room ends.
                    if (lineEnd == i) lineEnd = next = fit;
                }
            }
            // The last line there is room for with text after it, or the
            // end of a text that was cut before it came here.
            const bool leftOver = fit < end || !lastPara || more;
            if ((lastLine && leftOver) || (more && lastPara && fit >= end)) {
                // As much as fits beside the ellipsis.
                size_t cut = i + FitLetters(f, text, i, end, std::max(0, width - Shape(f, ellipsis)));
                // Spaces go, so that the ellipsis follows the last word directly.
                while (cut > i + 1 && text[cut - 1] == ' ')
                    --cut;
                cut = settle(i, cut, width, ellipsis);
                out.append(text, i, cut - i);
                out += ellipsis;
                done = true;
                break;
            }
            const size_t settled = settle(i, lineEnd, width, {});
            // Letters dropped by the shaped measurement start the next line, so none are lost.
            if (settled < lineEnd) next = lineEnd = settled;
            out.append(text, i, lineEnd - i);
            i = next;
            // Spaces at a break are swallowed; the next line does not begin with them.
            while (i < end && text[i] == ' ')
                ++i;
        } while (i < end);
        if (done || lastPara) break;
        start = nl + 1;
    }
    // Summed before key and out are moved from in the return below.
    const size_t bytes = std::get<0>(key).size() + out.size() + sizeof(Wrapped);
    Trim(mWraps, mWrapBytes, bytes);
    mWrapBytes += bytes;
    return mWraps.Put(std::move(key), Wrapped{std::move(out), bytes}).Text;
}

// Cuts the text to what the box could show at most, then keeps it, shrinks it or wraps it. The
// result lives in the cache and a later call may evict it, so a caller should copy what it needs
// for longer.
const TextRenderer::Fitted& TextRenderer::Fit(const std::string& text, int pixelSize, bool bold, bool outline,
                                              float boxWidth, float boxHeight) {
    static const Fitted kNothing;
    if (text.empty()) return kNothing;
    pixelSize = std::clamp(pixelSize, 1, 512);
    const int width = static_cast<int>(boxWidth);
    // No letter that shows is narrower than a tenth of the font size, so the
    // box shows at most this many per line.
    const int thinnest = std::max(1, pixelSize / 10);
    // A box no wider than the font size counts as having no width: the text is then neither shrunk
    // nor wrapped, only cut to a fixed length.
    const bool sized = width > pixelSize;
    size_t letters = static_cast<size_t>((sized ? width : kUnsizedWidth) / thinnest) + 2;
    if (sized) {
        // Lines are at least the font size apart.
        const size_t rows = static_cast<size_t>(std::max(1.f, (boxHeight + 0.3f * pixelSize) / pixelSize));
        // For size 20 and a box of 200 by 50: 200 / 2 + 2 is 102 letters a line, (50 + 6) / 20
        // gives 2 rows, and with one line break per row that makes 206.
        letters = letters * rows + rows;
    }
    // A letter has at least one byte, so a text with no more bytes than this needs no counting.
    const size_t bytes = text.size() <= letters ? text.size() : Engine::TextCut::PrefixBytes(text, letters);
    const bool cut = bytes < text.size();
    // The lowest bit of the size slot says whether the text was cut, which keeps a cut text apart
    // from a whole one with the same letters: size 20 becomes 41 or 40. Long texts that differ
    // only beyond the cut share one entry.
    Key key{text.substr(0, bytes),      pixelSize * 2 + (cut ? 1 : 0), bold, outline, width,
            static_cast<int>(boxHeight)};
    if (const Fitted* known = mFits.Find(key)) return *known;
    const std::string& shown = std::get<0>(key);
    Fitted fit;
    fit.Text = shown;
    TTF_Font* f = sized ? Font(HasThai(shown), bold, pixelSize, 0) : nullptr;
    if (f) {
        const int skip = std::max(1, TTF_FontLineSkip(f));
        // A last line may stick out by up to 0.3 of the line skip: with a skip of 24, a height of
        // 42 still holds two lines.
        const int maxLines = std::max(1, static_cast<int>((boxHeight + 0.3f * skip) / skip));
        const bool breaks = shown.find('\n') != std::string::npos;
        bool wrap = breaks || cut;
        if (!wrap) {
            const int wide = Width(shown, HasThai(shown), pixelSize, bold);
            if (wide > width) {
                const float scale = wide > 0 ? static_cast<float>(width) / static_cast<float>(wide) : 0.f;
                const bool oneLine = boxHeight < 2.4f * static_cast<float>(pixelSize);
                // A small excess is met by shrinking, if the text has an outline or the box holds
                // a single line. A width of 200 in a box of 180 gives 0.9, and 0.873 after the
                // margin. Anything else is wrapped.
                if (scale >= kShrinkToFit && (outline || oneLine))
                    fit.Scale = scale * 0.97f; // a little room for the rounding at other sizes
                else
                    wrap = true;
            }
        }
        if (wrap) {
            fit.Text = Wrap(shown, pixelSize, bold, width, maxLines, cut);
            // Wrap has already put in the breaks, so the text must be drawn with those alone and
            // not wrapped a second time.
            fit.Wrap = NewlinesOnly;
        }
    }
    fit.Bytes = shown.size() + fit.Text.size() + sizeof(Fitted);
    Trim(mFits, mFitBytes, fit.Bytes);
    mFitBytes += fit.Bytes;
    return mFits.Put(std::move(key), std::move(fit));
}

// The pointer leads into the cache, where a later call may evict the entry and destroy its
// textures, so it should be used at once and not stored.
const TextTexture* TextRenderer::Get(const std::string& text, int pixelSize, bool bold, bool outline,
                                     int wrapWidth, int lineAlign) {
    if (text.empty() || !mReady) return nullptr;
    pixelSize = std::clamp(pixelSize, 1, 512);
    // Alignment means nothing for one line; zeroing it lets such texts share an entry.
    if (wrapWidth == 0) lineAlign = 0; // one line: nothing to set
    Key key{text, pixelSize, bold, outline, wrapWidth, lineAlign};
    // An entry without a fill records an earlier failure and is answered with null.
    if (const TextTexture* known = mTextures.Find(key)) return known->Fill ? known : nullptr;
    const bool thai = HasThai(text);
    TTF_Font* f = Font(thai, bold, pixelSize, 0);
    if (!f) return nullptr;
    TextTexture tex;
    tex.Fill = Render(f, text, wrapWidth, lineAlign, &tex.Width, &tex.Height, &tex.Pictures);
    if (!tex.Fill) {
        // Kept empty, so a text that cannot be drawn is not tried again every frame.
        mTextures.Put(std::move(key), TextTexture{});
        return nullptr;
    }
    if (outline) {
        // Size 28 gets an outline of 2 pixels, and small sizes get at least 1.
        const int px = std::max(1, pixelSize / 14);
        // Asked for only after the fill is drawn, since opening this font may close the fill's. If
        // it fails, the text is kept without an outline.
        if (TTF_Font* of = Font(thai, bold, pixelSize, px)) {
            // Outlined letters reach px further on both sides, so a wrap width grows by twice
            // that; NewlinesOnly and zero are passed on as they are.
            tex.Outline = Render(of, text, wrapWidth > 0 ? wrapWidth + 2 * px : wrapWidth, lineAlign,
                                 &tex.OutlineWidth, &tex.OutlineHeight);
            // Modulation multiplies, so zero turns the white outline black.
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
