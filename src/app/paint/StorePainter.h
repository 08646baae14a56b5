#pragma once
#include "app/paint/ArtJob.h"
#include "app/paint/ArtText.h"

#include <vector>

namespace App {

// The chip shop: pack cards, the chip piles of the three packs (bigger with
// the price), the channel tabs and the channels' marks (simple marks of our
// own, not the providers' logos).
class StorePainter {
  public:
    static void AddJobs(ArtText& text, std::vector<ArtJob>& jobs);

  private:
    static void PaintCard(Canvas& c);
    static void PaintTab(Canvas& c, bool on);
    static void PaintPile(Canvas& c, int pack);
};

} // namespace App
