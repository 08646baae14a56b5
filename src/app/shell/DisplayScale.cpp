/*
 * Works out how much larger than its design the window opens. Read collects the hints as text,
 * Choose takes the first usable one and clamps it, and WindowSize turns the scale into a size that
 * fits the display. Read asks SDL for its current driver, so video must be up first.
 */
#include "app/shell/DisplayScale.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

#if !defined(__EMSCRIPTEN__)
#include <dlfcn.h>
#endif

namespace App {

namespace {

// A plain decimal number ("192", "1.5"), whatever the locale; nothing else.
std::optional<float> Number(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r'))
        text.remove_suffix(1);
    // Sixteen characters bound the value well within what a float can hold.
    if (text.empty() || text.size() > 16) return std::nullopt;
    double value = 0, unit = 1;
    bool point = false, digits = false;
    for (const char c : text) {
        // A second point falls through to the refusal below, so "1.2.3" is no number.
        if (c == '.' && !point) {
            point = true;
        } else if (c >= '0' && c <= '9') {
            digits = true;
            if (point) {
                // Each digit after the point weighs a tenth of the one before: "1.5" is 1, then 1
                // + 5 * 0.1.
                unit /= 10;
                value += (c - '0') * unit;
            } else {
                value = value * 10 + (c - '0');
            }
        } else {
            return std::nullopt;
        }
    }
    if (!digits || value <= 0) return std::nullopt;
    return static_cast<float>(value);
}

std::string Env(const char* name) {
    const char* v = std::getenv(name);
    return v ? v : "";
}

} // namespace

std::optional<float> DisplayScale::XftDpi(std::string_view resources) {
    std::optional<float> found;
    while (!resources.empty()) {
        // Without a final newline, find gives npos and the minimum makes that the end of the text.
        const size_t end = std::min(resources.find('\n'), resources.size());
        std::string_view line = resources.substr(0, end);
        resources.remove_prefix(std::min(end + 1, resources.size()));
        const size_t colon = line.find(':');
        if (colon == std::string_view::npos) continue;
        std::string_view name = line.substr(0, colon);
        while (!name.empty() && (name.back() == ' ' || name.back() == '\t'))
            name.remove_suffix(1);
        if (name != "Xft.dpi") continue;
        found = Number(line.substr(colon + 1)); // the last one holds, as in the database
    }
    return found;
}

DisplayScale::Choice DisplayScale::Choose(const Sources& sources) {
    // A scale of 6 becomes 4 and 0.75 becomes 1, while From still quotes the source's own value.
    const auto fit = [](float scale, std::string from) {
        return Choice{std::clamp(scale, 1.f, kMax), std::move(from)};
    };
    if (const auto s = Number(sources.SdlFactor))
        return fit(*s, "SDL_VIDEO_X11_SCALING_FACTOR " + sources.SdlFactor);
    // A fraction here is passed over and the next source is asked.
    if (const auto s = Number(sources.GdkScale); s && *s == std::floor(*s))
        return fit(*s, "GDK_SCALE " + sources.GdkScale);
    if (const auto dpi = XftDpi(sources.Resources))
        return fit(*dpi / 96.f, "Xft.dpi " + std::to_string(static_cast<int>(std::lround(*dpi))));
    return Choice{};
}

SDL_Point DisplayScale::WindowSize(int width, int height, float scale, const SDL_Rect& usable) {
    float w = static_cast<float>(width) * scale, h = static_cast<float>(height) * scale;
    // An empty rectangle means the usable area is unknown, so nothing is shrunk.
    if (usable.w > 0 && usable.h > 0) {
        // 1280x720 at scale 2 is 2560x1440; a usable 1920x1080 gives 0.75 and so 1920x1080.
        const float room =
            std::min({1.f, static_cast<float>(usable.w) / w, static_cast<float>(usable.h) / h});
        w *= room;
        h *= room;
    }
    return SDL_Point{std::max(width, static_cast<int>(std::lround(w))),
                     std::max(height, static_cast<int>(std::lround(h)))};
}

DisplayScale::Sources DisplayScale::Read() {
    Sources out;
    const char* driver = SDL_GetCurrentVideoDriver();
    // With empty sources, Choose answers 1.
    if (!driver || std::strcmp(driver, "x11") != 0) return out;
    out.SdlFactor = Env("SDL_VIDEO_X11_SCALING_FACTOR");
    out.GdkScale = Env("GDK_SCALE");
#if !defined(__EMSCRIPTEN__)
    // SDL's X11 driver has Xlib loaded; the resource database is read through
    // it on a connection of our own, so the game links no X library itself.
    void* xlib = dlopen("libX11.so.6", RTLD_LAZY | RTLD_NOLOAD);
    // RTLD_NOLOAD finds only a library already loaded; without one the environment's values still
    // count.
    if (!xlib) return out;
    using Open = void* (*)(const char*);
    using Resources = char* (*)(void*);
    using Close = int (*)(void*);
    const auto open = reinterpret_cast<Open>(dlsym(xlib, "XOpenDisplay"));
    const auto resources = reinterpret_cast<Resources>(dlsym(xlib, "XResourceManagerString"));
    const auto close = reinterpret_cast<Close>(dlsym(xlib, "XCloseDisplay"));
    if (open && resources && close) {
        if (void* display = open(nullptr)) {
            // Copied before the close, because the text belongs to the display connection.
            if (const char* text = resources(display)) out.Resources = text;
            close(display);
        }
    }
    // Drops only the reference taken above; SDL's own keeps the library loaded.
    dlclose(xlib);
#endif
    return out;
}

} // namespace App
