#pragma once
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Engine {

// A picture held in memory as RGBA8 rows (a downloaded or captured image).
// Renderers upload it once and cache by Id.
struct Image {
    int Width = 0;
    int Height = 0;
    std::vector<uint8_t> Pixels; // Width*Height*4, RGBA
    bool HasAlpha = true;
    uint64_t Id = NextId();

    static uint64_t NextId() {
        static std::atomic<uint64_t> sNext{1};
        return sNext++;
    }
};
using ImagePtr = std::shared_ptr<const Image>;

} // namespace Engine
