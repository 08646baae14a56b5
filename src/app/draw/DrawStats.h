#pragma once
#include <cstdint>

namespace App {

// What the shell has drawn since start: frames presented, the regions they
// were made of, the output pixels redrawn and the regions drawn over the kept layer. Read by the automation
// driver's "stats" command and the benchmark scripts.
struct DrawStats {
    uint64_t Frames = 0;
    uint64_t Regions = 0;
    uint64_t PixelsDrawn = 0;
    // Regions whose unchanged lower part was copied from the renderer's kept layer.
    uint64_t Layered = 0;

    static DrawStats& Get();
};

} // namespace App
