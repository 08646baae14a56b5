#pragma once
#include "app/paint/ArtJob.h"
#include "app/paint/ArtText.h"

#include <vector>

namespace App {

// Playing cards: the 52 faces "card/<rank><suit>", "card/back" and "card/x".
class CardPainter {
  public:
    static constexpr int kWidth = 120, kHeight = 168;
    static void AddJobs(ArtText& text, std::vector<ArtJob>& jobs);

  private:
    static void PaintFace(Canvas& c, int rank, int suit, const Mask& rankMask, const Canvas& blank);
    static void PaintBack(Canvas& c, bool unknown, const Mask& question);
};

} // namespace App
