#pragma once
#include "app/paint/ArtJob.h"
#include "app/paint/ArtText.h"

#include <vector>

namespace App {

// The ranking: row plates for the gold, silver and bronze places and the
// rest, place medals, and the tick of the "already claimed" notice.
class RankPainter {
  public:
    static void AddJobs(ArtText& text, std::vector<ArtJob>& jobs);

    // The metal of a place: 1 gold, 2 silver, 3 bronze; 0 the plain plate.
    struct Metal {
        Rgba Light, Base, Dark, PlateTop, PlateBottom, Edge;
    };
    static Metal MetalOf(int place);

  private:
    static void PaintRow(Canvas& c, int place);
    static void PaintMedal(Canvas& c, int place);
    static void PaintCheck(Canvas& c);
};

} // namespace App
