#pragma once
#include <SDL.h>

#include <optional>
#include <vector>

namespace Platform {
class IPrefs;
}

namespace App {

// Where the window was and how big, kept in the prefs between runs while the
// player's "remember my window" setting is on.
class WindowPlace {
  public:
    struct Place {
        SDL_Rect Rect{0, 0, 0, 0}; // position and size in screen coordinates, windowed
        bool FullScreen = false;
    };
    static constexpr int kMinWidth = 320, kMinHeight = 180;

    // The remembered place, or nothing when the setting is off or none was kept.
    static std::optional<Place> Load(const Platform::IPrefs& prefs);
    static void Store(Platform::IPrefs& prefs, const Place& place);
    static bool Remembering(const Platform::IPrefs& prefs);

    // Fits a remembered rectangle onto the displays as they are now: on the
    // display holding most of it (the first when none does), no larger than
    // that display's usable area and wholly inside it.
    static SDL_Rect Fit(const SDL_Rect& saved, const std::vector<SDL_Rect>& displays);
    // The usable bounds of every display.
    static std::vector<SDL_Rect> Displays();
};

} // namespace App
