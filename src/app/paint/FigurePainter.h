#pragma once
#include "app/paint/ArtJob.h"
#include "app/paint/ArtText.h"

#include <vector>

namespace App {

// The larger illustrations: the logo, the dealer, the winner banner and the
// red envelope.
class FigurePainter {
  public:
    static void AddJobs(ArtText& text, std::vector<ArtJob>& jobs);
    // Where "dealer/closed" lies on the dealer's 260 x 300 figure (design
    // units from its top-left corner): the eyes and brows, inside the face.
    struct Band {
        int X, Y, W, H;
    };
    static constexpr Band kEyesBand{86, 102, 88, 38};

  private:
    static void PaintLogo(Canvas& c, const Mask& title, const Mask& outline);
    static void PaintDealer(Canvas& c, bool eyesOpen);
    static void PaintBanner(Canvas& c);
    static void PaintEnvelope(Canvas& c);
};

} // namespace App
