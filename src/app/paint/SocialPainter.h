#pragma once
#include "app/paint/ArtJob.h"
#include "app/paint/ArtText.h"

#include <string>
#include <vector>

namespace App {

// The table's gestures: the animated emotion faces, the stickers and the
// gifts with their flight, impact and aftermath frames (names and frame
// counts from SocialKinds).
//
//   emotion/<name>/<frame>   128x128   laugh cry angry love shock cool sleepy wink
//   sticker/<name>           160x160   thumbsup heart fire moneybag crown 555 wow gg
//   gift/<name>/<frame>      128x128   rose beer cake kiss tomato diamond; frame 5 lands
//
// Each kind is painted by its name's painter from a table; a name without one
// paints nothing and answers false.
class SocialPainter {
  public:
    static void AddJobs(ArtText& text, std::vector<ArtJob>& jobs);

    static bool PaintEmotion(Canvas& c, const std::string& name, int frame);
    // `word` and `wordEdge`: the word of a word sticker (555, wow, gg) and its outline.
    static bool PaintSticker(Canvas& c, const std::string& name, const Mask& word, const Mask& wordEdge);
    static bool PaintGift(Canvas& c, const std::string& name, int frame, int frames);
};

} // namespace App
