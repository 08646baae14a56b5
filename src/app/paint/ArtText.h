#pragma once
#include "app/paint/Canvas.h"

#include <cstdint>
#include <map>
#include <string>
#include <tuple>
#include <vector>

// SDL_ttf's own declaration of its font type.
typedef struct _TTF_Font TTF_Font; // NOLINT(bugprone-reserved-identifier)

namespace App {

// Text for the procedural art: rendered once into coverage masks on the
// thread that builds the art jobs (SDL_ttf is not shared across threads).
class ArtText {
  public:
    ArtText();
    ~ArtText();
    ArtText(const ArtText&) = delete;
    ArtText& operator=(const ArtText&) = delete;

    // Coverage of text at the given pixel size; outline > 0 grows the glyphs
    // by that many pixels (for outlined titles). Empty mask when no font.
    Mask Render(const std::string& text, int pixelSize, bool bold, int outline = 0);

  private:
    TTF_Font* Font(int pixelSize, bool bold, int outline);
    std::map<std::tuple<int, bool, int>, TTF_Font*> mFonts;
    std::map<TTF_Font*, int> mSizes;                    // the size each is set to
    std::map<std::string, std::vector<uint8_t>> mFiles; // the font files the fonts read
    bool mOwnsTtf = false;
};

// Rotates a mask by 180 degrees (the lower corner index of a card).
Mask Rotate180(const Mask& m);

} // namespace App
