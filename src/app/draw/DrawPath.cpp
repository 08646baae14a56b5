/*
 * Picks between software and accelerated drawing. Probe reads the machine's state into Facts, and
 * Choose turns those into a path and a reason by the first rule that matches. Choose reads nothing
 * but its argument, so the same facts give the same choice.
 */
#include "app/draw/DrawPath.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>

namespace App {

namespace {
std::string Lower(std::string s) {
    // The unsigned char parameter matters: tolower is undefined for negative values other than
    // EOF.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
    return s;
}

bool EnvSet(const char* name) {
    const char* v = std::getenv(name);
    // Unset, empty and "0" mean off; other text, even "false", means on.
    return v && *v && std::string(v) != "0";
}

#ifdef __linux__
// A render node (or, on older kernels, a card node) under /dev/dri.
bool HasGpuNode() {
    std::error_code ec;
    // With the error code, a missing /dev/dri gives an empty loop instead of an exception.
    for (const auto& e : std::filesystem::directory_iterator("/dev/dri", ec)) {
        const std::string name = e.path().filename().string();
        if (name.starts_with("renderD") || name.starts_with("card")) return true;
    }
    return false;
}
#endif
} // namespace

DrawPath::Choice DrawPath::Choose(const Facts& f) {
    // An explicit request comes first, so "accelerated" wins even when headless or without a GPU
    // device.
    if (f.Requested == "software") return {DrawPathKind::Software, "asked for on the command line"};
    if (f.Requested == "accelerated") return {DrawPathKind::Accelerated, "asked for on the command line"};
    if (f.Headless) return {DrawPathKind::Software, "headless"};
    const std::string driver = Lower(f.VideoDriver);
    if (driver == "offscreen" || driver == "dummy" || driver == "evdev")
        return {DrawPathKind::Software, "video driver " + f.VideoDriver + " has no GPU"};
    if (f.SoftwareGl) return {DrawPathKind::Software, "the environment forces a software GL"};
    if (!f.GpuDevice) return {DrawPathKind::Software, "no GPU device"};
    return {DrawPathKind::Accelerated, "a GPU device is present"};
}

DrawPath::Facts DrawPath::Probe(const std::string& requested, bool headless) {
    Facts f;
    f.Requested = requested;
    f.Headless = headless;
    if (const char* d = SDL_GetCurrentVideoDriver()) f.VideoDriver = d;
    f.SoftwareGl = EnvSet("LIBGL_ALWAYS_SOFTWARE");
    // This can only turn the flag on, so a hardware driver name here does not undo
    // LIBGL_ALWAYS_SOFTWARE.
    if (const char* g = std::getenv("GALLIUM_DRIVER")) f.SoftwareGl = f.SoftwareGl || IsSoftwareGl(g);
#ifdef __linux__
    f.GpuDevice = HasGpuNode();
#endif
    return f;
}

bool DrawPath::IsSoftwareGl(const std::string& glRenderer) {
    const std::string r = Lower(glRenderer);
    // A substring match, since renderer strings often carry more than the name, such as "llvmpipe
    // (LLVM ...)".
    for (const char* name :
         {"llvmpipe", "softpipe", "swrast", "software rasterizer", "swiftshader", "lavapipe"})
        if (r.find(name) != std::string::npos) return true;
    return false;
}

} // namespace App
