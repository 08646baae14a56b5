#pragma once
#include "app/paint/ArtJob.h"

#include <vector>

namespace App {

// The red-envelope draw: the festive background, the class tags, the count
// tag and the envelopes opened on each prize kind.
class EnvelopePainter {
  public:
    static void AddJobs(std::vector<ArtJob>& jobs);

  private:
    static void PaintBackground(Canvas& c);
    static void PaintClassTag(Canvas& c);
    static void PaintCountTag(Canvas& c);
    // kind 1: a stack of chips, 2: a gold ingot, 3: a diamond, 4: the jackpot.
    static void PaintOpened(Canvas& c, int kind);
};

} // namespace App
