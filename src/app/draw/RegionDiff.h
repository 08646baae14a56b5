#pragma once
#include "app/draw/PixelRect.h"
#include "engine/Math.h"

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace Engine {
class Node;
}

namespace App {

// Which parts of the output a frame must redraw: the frame's drawing list
// compared with the last one's, the differences joined into a few regions.
class RegionDiff {
  public:
    // One node as drawn: its place, its clip and what it covers.
    struct Item {
        const Engine::Node* Node = nullptr; // compared, never followed, on the next frame
        uint64_t Signature = 0;             // everything its pixels depend on
        uint64_t Look = 0;                  // the same but for a picture's fill amount
        float Fill = 1;                     // that amount
        Engine::Transform2 World;
        PixelRect Clip;
        PixelRect Bounds;
        bool Steady = false; // drawn as last frame, in the same place and order
        // Set when the node is drawn as last frame but for a part of it (a
        // pie's next step): only Changed differs, the rest of Bounds is as it was.
        bool Partial = false;
        PixelRect Changed;
    };
    using Index = std::unordered_map<const Engine::Node*, size_t>;

    // At most this many regions a frame; more are merged.
    static constexpr size_t kMaxRegions = 8;
    // Drawing costs per region beyond its pixels: worth a join that adds this much area.
    static constexpr int64_t kRegionOverhead = 64 * 64;

    // The rectangles, within the output, where `now` draws differently from
    // `last` (lastIndex: each of last's nodes to its place in it): what
    // appeared, vanished, moved, changed or changed its order; of an item
    // changed in part (Partial) only its changed part. Marks the items of
    // `now` drawn as before Steady. The result is merged.
    static std::vector<PixelRect> Changed(const std::vector<Item>& last, const Index& lastIndex,
                                          std::vector<Item>& now, const PixelRect& output);
    // Joins overlapping and nearby rectangles into at most kMaxRegions,
    // preferring the joins that add the least area; drops empty ones.
    static void Merge(std::vector<PixelRect>& rects);
};

} // namespace App
