#pragma once
#include "engine/Widgets.h"

#include <vector>

// Chips and coins falling over a notice, spinning as they go. Play() starts a
// shower of `seconds`; each falling piece wraps back to the top until then.
// It runs as a sequence on its node (one frame at a time), so it ends with the
// node and keeps the frame loop drawing while it runs.
class ChipShower : public Engine::Component {
  public:
    // Makes the shower's node under parent, `count` pieces over `area`.
    static ChipShower* Make(Engine::Node* parent, Engine::Vec2 area, int count);

    void Play(double seconds);
    bool Playing() const { return mPlaying; }
    const std::vector<Engine::Picture*>& Pieces() const { return mPieces; }

  private:
    struct Fall {
        float X, Delay, Speed, Spin, Sway;
    };
    // Moves every piece to where it is at `t` seconds into the shower.
    void Place(double t);

    Engine::Vec2 mArea;
    std::vector<Engine::Picture*> mPieces;
    std::vector<Fall> mFalls;
    double mStart = 0;
    double mLength = 0;
    bool mPlaying = false;
};
