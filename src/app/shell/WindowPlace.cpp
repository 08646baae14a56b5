/*
 * Keeps the window's rectangle and full-screen flag in the prefs, and turns a saved rectangle into
 * one that suits the displays present now. Loading and storing both do nothing while remembering
 * is off. Fitting is plain arithmetic on the rectangles passed in, and the display query supplies
 * such a list.
 */
#include "app/shell/WindowPlace.h"
#include "platform/Prefs.h"

#include <algorithm>

namespace App {

bool WindowPlace::Remembering(const Platform::IPrefs& prefs) {
    // A missing key counts as on; a value other than 1 is off.
    return prefs.GetInt("RememberWindow", 1) == 1;
}

std::optional<WindowPlace::Place> WindowPlace::Load(const Platform::IPrefs& prefs) {
    if (!Remembering(prefs)) return std::nullopt;
    Place p;
    p.Rect = {prefs.GetInt("WindowX", 0), prefs.GetInt("WindowY", 0), prefs.GetInt("WindowW", 0),
              prefs.GetInt("WindowH", 0)};
    // Missing keys read as 0, so a size never stored yields no place.
    if (p.Rect.w <= 0 || p.Rect.h <= 0) return std::nullopt;
    p.FullScreen = prefs.GetInt("WindowFullScreen", 0) == 1;
    return p;
}

void WindowPlace::Store(Platform::IPrefs& prefs, const Place& p) {
    if (!Remembering(prefs)) return;
    prefs.SetInt("WindowX", p.Rect.x);
    prefs.SetInt("WindowY", p.Rect.y);
    prefs.SetInt("WindowW", p.Rect.w);
    prefs.SetInt("WindowH", p.Rect.h);
    prefs.SetInt("WindowFullScreen", p.FullScreen ? 1 : 0);
}

SDL_Rect WindowPlace::Fit(const SDL_Rect& saved, const std::vector<SDL_Rect>& displays) {
    SDL_Rect r = saved;
    r.w = std::max(r.w, kMinWidth);
    r.h = std::max(r.h, kMinHeight);
    if (displays.empty()) return r;
    const SDL_Rect* best = &displays.front();
    long bestArea = 0;
    for (const SDL_Rect& d : displays) {
        SDL_Rect both;
        const long area = SDL_IntersectRect(&r, &d, &both) ? static_cast<long>(both.w) * both.h : 0;
        // Strictly greater, so the earlier display wins a tie.
        if (area > bestArea) bestArea = area, best = &d;
    }
    const SDL_Rect& d = *best;
    r.w = std::min(r.w, std::max(d.w, kMinWidth));
    r.h = std::min(r.h, std::max(d.h, kMinHeight));
    if (bestArea == 0) {
        // Nowhere on screen now (a display since unplugged): centred on the first.
        r.x = d.x + (d.w - r.w) / 2;
        r.y = d.y + (d.h - r.h) / 2;
    }
    // An 800 wide window at x 1500 on a 1920 wide display at 0 moves to 1120. The inner max keeps
    // the upper bound from falling below the lower when the minimum size exceeds the display.
    r.x = std::clamp(r.x, d.x, std::max(d.x, d.x + d.w - r.w));
    r.y = std::clamp(r.y, d.y, std::max(d.y, d.y + d.h - r.h));
    return r;
}

std::vector<SDL_Rect> WindowPlace::Displays() {
    std::vector<SDL_Rect> out;
    const int n = SDL_GetNumVideoDisplays();
    for (int i = 0; i < n; ++i) {
        SDL_Rect r;
        if (SDL_GetDisplayUsableBounds(i, &r) == 0 && r.w > 0 && r.h > 0) out.push_back(r);
    }
    return out;
}

} // namespace App
