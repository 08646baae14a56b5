#pragma once
#include <string>

namespace App {

// How the shell draws: SDL's software renderer straight into the window's
// memory, presenting only the regions redrawn, or the accelerated renderer
// (a real GPU) presenting whole frames from a kept texture.
enum class DrawPathKind { Software, Accelerated };

// The choice, made once at start from facts gathered without loading a GL
// driver: where only a software rasterizer would run the GL (no GPU device
// node, the offscreen or dummy video driver, a forced software GL), drawing
// with SDL's own software renderer costs less than the GL emulated on the CPU.
class DrawPath {
  public:
    struct Facts {
        std::string Requested; // "software", "accelerated" or empty (choose)
        bool Headless = false;
        std::string VideoDriver; // SDL's current video driver
        bool GpuDevice = true;   // a GPU device node the GL could use
        bool SoftwareGl = false; // the environment forces a software GL
    };
    struct Choice {
        DrawPathKind Kind = DrawPathKind::Software;
        std::string Reason; // for the log
    };

    static Choice Choose(const Facts& facts);
    // The facts of this machine (after SDL's video is up).
    static Facts Probe(const std::string& requested, bool headless);
    // Whether a GL renderer string names a rasterizer on the CPU.
    static bool IsSoftwareGl(const std::string& glRenderer);
};

} // namespace App
