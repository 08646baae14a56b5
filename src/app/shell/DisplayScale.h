#pragma once
#include <SDL.h>

#include <optional>
#include <string>
#include <string_view>

namespace App {

// How much larger than its design the window opens on this display. X11
// gives programs no scale of its own: the desktop says it through the X
// resource database's "Xft.dpi" (96 is one to one, 192 twice as large) or
// through the environment. A 4K monitor at 192 dpi so gets a window as large
// to the eye as 1280x720 is at 96, and the text, drawn at the pixels it
// covers, as sharp.
class DisplayScale {
  public:
    // What the display says, as text (empty where it says nothing).
    struct Sources {
        std::string SdlFactor; // SDL_VIDEO_X11_SCALING_FACTOR: any scale, e.g. "1.5"
        std::string GdkScale;  // GDK_SCALE: the desktop's whole-number scale
        std::string Resources; // the X resource database (the root window's RESOURCE_MANAGER)
    };
    struct Choice {
        float Scale = 1;
        std::string From; // which source said so, for the log
    };
    static constexpr float kMax = 4;

    // The first source that gives a readable scale, in the order above
    // (Xft.dpi over 96); 1 when none does. Never below 1 (the design size is
    // the least the game is made for) nor above kMax.
    static Choice Choose(const Sources& sources);
    // The value of "Xft.dpi" in the resource database's text.
    static std::optional<float> XftDpi(std::string_view resources);
    // The window's size for `width` x `height` at `scale`, made smaller with
    // its shape kept where the display's usable area is smaller, but never
    // below the unscaled size.
    static SDL_Point WindowSize(int width, int height, float scale, const SDL_Rect& usable);
    // The sources of the display SDL opened: read only on X11 (elsewhere the
    // video driver scales by itself).
    static Sources Read();
};

} // namespace App
