/*
 * Declares static painters that each draw one kind of picture onto the Canvas handed to them,
 * reached from outside only through AddJobs.
 */
#pragma once
#include "app/paint/ArtJob.h"
#include "app/paint/ArtText.h"

#include <vector>

namespace App {

// Buttons, panels and icons.
class UiPainter {
  public:
    static void AddJobs(ArtText& text, std::vector<ArtJob>& jobs);

  private:
    static void PaintButton(Canvas& c, Rgba base);
    static void PaintPanel(Canvas& c, bool dark);
    static void PaintHeader(Canvas& c);
    static void PaintIcon(Canvas& c, int which);
};

} // namespace App
