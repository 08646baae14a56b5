/*
 * Compares two frames' drawing lists and returns the output areas to redraw. Changed matches each
 * current item to its old place through lastIndex, collects the bounds of whatever differs,
 * clipped to the output, and adds the old items that found no match. It then hands the list to
 * Merge, which joins rectangles while that is cheap and afterwards forces the count down to
 * kMaxRegions.
 */
#include "app/draw/RegionDiff.h"

#include <algorithm>
#include <limits>

namespace App {

std::vector<PixelRect> RegionDiff::Changed(const std::vector<Item>& last, const Index& lastIndex,
                                           std::vector<Item>& now, const PixelRect& output) {
    std::vector<PixelRect> dirty;
    auto add = [&](const PixelRect& r) {
        PixelRect c;
        if (PixelRect::Intersect(r, output, c)) dirty.push_back(c);
    };
    std::vector<bool> seen(last.size(), false);
    // A node that kept its look but now draws before one it used to draw
    // after changes where they overlap: order is compared too. Only nodes
    // that stay in order raise the mark, so any pair that swapped is caught.
    size_t inOrder = 0;
    bool any = false;
    for (Item& item : now) {
        item.Steady = false;
        auto it = lastIndex.find(item.Node);
        if (it == lastIndex.end() || it->second >= last.size()) {
            add(item.Bounds);
            continue;
        }
        const size_t at = it->second;
        const Item& was = last[at];
        seen[at] = true;
        // If last was A, B and now is B, A, then B sets the mark to 1 and A, at 0, counts as
        // moved.
        const bool moved = was.Bounds != item.Bounds || (any && at < inOrder);
        if (item.Partial && !moved) {
            add(item.Changed);
            inOrder = at;
            any = true;
            continue;
        }
        if (was.Signature != item.Signature || moved) {
            // The old bounds must be repainted too, or the item's former pixels would stay.
            // Skipping the mark is fine here, since the whole item is redrawn anyway.
            add(was.Bounds);
            if (was.Bounds != item.Bounds) add(item.Bounds);
            continue;
        }
        inOrder = at;
        any = true;
        item.Steady = true;
    }
    for (size_t i = 0; i < last.size(); ++i)
        if (!seen[i]) add(last[i].Bounds);
    Merge(dirty);
    return dirty;
}

void RegionDiff::Merge(std::vector<PixelRect>& rects) {
    rects.erase(std::remove_if(rects.begin(), rects.end(), [](const PixelRect& r) { return r.Empty(); }),
                rects.end());
    // Worth joining: the union costs little more than the two apart.
    auto worth = [](const PixelRect& a, const PixelRect& b) {
        PixelRect both;
        const int64_t overlap = PixelRect::Intersect(a, b, both) ? both.Area() : 0;
        // Two 100x100 squares 40 apart join, as 24000 <= 20000 + 4096; 41 apart they stay
        // separate.
        return PixelRect::Union(a, b).Area() <= a.Area() + b.Area() - overlap + kRegionOverhead;
    };
    for (size_t i = 0; i < rects.size(); ++i) {
        bool grown = true;
        while (grown) {
            grown = false;
            for (size_t j = 0; j < rects.size(); ++j) {
                if (j == i || !worth(rects[i], rects[j])) continue;
                rects[i] = PixelRect::Union(rects[i], rects[j]);
                rects.erase(rects.begin() + static_cast<std::ptrdiff_t>(j));
                // Erasing an earlier entry shifts the grown rectangle down one. The scan then
                // restarts, because the larger union may now reach rectangles it rejected before.
                if (j < i) --i;
                grown = true;
                break;
            }
        }
    }
    while (rects.size() > kMaxRegions) {
        size_t bi = 0, bj = 1;
        int64_t best = std::numeric_limits<int64_t>::max();
        for (size_t i = 0; i < rects.size(); ++i)
            for (size_t j = i + 1; j < rects.size(); ++j) {
                const int64_t added =
                    PixelRect::Union(rects[i], rects[j]).Area() - rects[i].Area() - rects[j].Area();
                if (added < best) best = added, bi = i, bj = j;
            }
        rects[bi] = PixelRect::Union(rects[bi], rects[bj]);
        // bj is greater than bi, so the erase leaves the union in place.
        rects.erase(rects.begin() + static_cast<std::ptrdiff_t>(bj));
    }
}

} // namespace App
