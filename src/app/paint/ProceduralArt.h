#pragma once
#include "app/paint/ArtJob.h"

#include <functional>
#include <string>
#include <vector>

namespace App {

// Every sprite of the game, painted by code at start-up. Sizes are design
// pixels (the unscaled size a Picture shows them at).
//
// Cards (120x168):
//   card/<rank><suit>   rank 2..14 (11 J, 12 Q, 13 K, 14 A), suit A spades,
//                       B hearts, C diamonds, D clubs; e.g. card/14A, card/10B
//   card/back           patterned back
//   card/x              a card that may not be seen (back with a "?")
// Chips:
//   chip/1 .. chip/5    red, blue, green, black, purple (64x64)
//   chip/stack          a small stack seen from the side (80x80)
// Table and seats:
//   table/felt          oval felt with a wooden rail (1100x560)
//   table/background    dark room backdrop (1280x720)
//   seat/frame          gold ring around an avatar, open centre (110x110)
//   seat/empty          a free seat with a "+" (110x110)
//   seat/timer          a white ring for a radial fill, tint it (110x110)
//   avatar/placeholder  silhouette (100x100)
//   badge/rank          gold star medal (56x56)
// Interface (buttons and panels keep their corners when stretched):
//   button/green button/red button/blue button/gold button/grey   (300x90)
//   panel/dark panel/light (400x300)  panel/header (400x70)
//   icon/close icon/back icon/chat icon/shop icon/settings icon/rank
//   icon/gift icon/envelope icon/coin   (64x64)
//   logo (520x240)  dealer/open dealer/closed (260x300)
//   winner/banner (420x120)  winner/rays (256x256, white, tint it)  winner/badge (110x110)
//   envelope/red (160x200)
//   icon/emotion icon/sticker icon/send (64x64)
// Table gestures (SocialPainter): emotion/<name>/<frame> (128x128),
//   sticker/<name> (160x160), gift/<name>/<frame> (128x128)
// Shop:
//   store/card (300x350)  store/tab store/tab-on (256x72)
//   store/pack1 store/pack2 store/pack3   chip piles growing with the price (250x170)
//   store/logo-store store/logo-12call store/logo-truemoney store/logo-mol
//   store/logo-zest   the channels' marks (128x128)
//   store/closed      a clock: the closed-channel notice (128x128)
class ProceduralArt {
  public:
    struct Entry {
        std::string Name;
        int Width, Height;
    };
    // Names and design sizes of every sprite above.
    static std::vector<Entry> Catalog();

    // Paints every sprite on worker threads. Needs SDL_ttf usable on this
    // thread (text is rasterised here before the workers start). With `now`,
    // only the sprites it picks are painted; the others have no pixels, for
    // PaintOne when they are first shown. Each keeps its job (to be painted
    // again after its texture was let go) and the time its painting took.
    // With `windowScale` the sprites that follow the window are painted for
    // one drawn at that scale.
    static std::vector<ArtImage> Generate(unsigned threads = 0,
                                          const std::function<bool(const std::string&)>& now = {},
                                          float windowScale = 0);
    // Paints an image left for later on this thread (the same pixels as
    // Generate gives, or for a sprite that follows the window, at the
    // density a window at `windowScale` needs). False when it has no job.
    static bool PaintOne(ArtImage& image, float windowScale = 0);
    // The sprites the start screen's first frame shows, painted at start; the
    // rest waits until a screen shows it.
    static bool OnStartScreen(const std::string& name);

  private:
    static std::vector<ArtJob> Jobs();
};

} // namespace App
