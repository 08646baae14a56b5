/*
 * Offers the table's artwork through one public entry, AddJobs, which queues the private painters
 * as callbacks; each is static, takes the canvas to draw on and leaves no state in the class.
 */
#pragma once
#include "app/paint/ArtJob.h"
#include "app/paint/ArtText.h"

#include <vector>

namespace App {

// The table, the room behind it, seats and chips.
class TablePainter {
  public:
    static void AddJobs(ArtText& text, std::vector<ArtJob>& jobs);

  private:
    static void PaintFelt(Canvas& c);
    static void PaintBackground(Canvas& c);
    static void PaintChip(Canvas& c, int kind);
    static void PaintStack(Canvas& c);
    static void PaintSeatFrame(Canvas& c);
    static void PaintSeatEmpty(Canvas& c);
    static void PaintTimer(Canvas& c);
    static void PaintAvatar(Canvas& c);
    static void PaintBadge(Canvas& c);
};

} // namespace App
