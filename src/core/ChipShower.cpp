/*
 * Animates a fixed set of falling pictures whose places are computed from the elapsed time alone.
 * Make builds the pieces hidden, with one Fall record per piece at the same index. Play restarts
 * the clock and a sequence that calls Place until the time runs out or the node is hidden.
 */
#include "core/ChipShower.h"
#include "engine/Scene.h"

#include <cmath>
#include <string>

namespace {

// A fixed spread from the piece's number, the same on every run.
float Spread(int i, int salt) {
    uint32_t h = 2166136261u ^ static_cast<uint32_t>(i * 7919 + salt * 104729);
    h ^= h >> 13;
    h *= 0x5bd1e995u;
    h ^= h >> 15;
    // The result runs from 0 to 0.9999 and never reaches 1.
    return static_cast<float>(h % 10000) / 10000.f;
}

} // namespace

ChipShower* ChipShower::Make(Engine::Node* parent, Engine::Vec2 area, int count) {
    auto* node = parent->Add<Engine::Node>("ChipShower");
    node->SetSize(area);
    auto* shower = node->AddComponent<ChipShower>();
    shower->mArea = area;
    static const char* const kSprites[] = {"chip/1",    "icon/coin", "chip/2", "chip/3",
                                           "icon/coin", "chip/4",    "chip/5"};
    for (int i = 0; i < count; ++i) {
        auto* piece = node->Add<Engine::Picture>("Piece" + std::to_string(i + 1));
        piece->SetSprite(kSprites[i % 7]);
        const float size = 30 + 22 * Spread(i, 1);
        piece->SetSize({size, size});
        shower->mPieces.push_back(piece);
        // For an area 1280 wide, X starts at -640 and stays below 640, and delays stay under 1.4
        // s.
        shower->mFalls.push_back({(Spread(i, 2) - 0.5f) * area.X, 1.4f * Spread(i, 3),
                                  230 + 220 * Spread(i, 4), (Spread(i, 5) - 0.5f) * 540,
                                  10 + 25 * Spread(i, 6)});
    }
    node->SetActive(false);
    return shower;
}

void ChipShower::Place(double t) {
    const float top = mArea.Y / 2 + 40, span = mArea.Y + 80;
    for (size_t i = 0; i < mPieces.size(); ++i) {
        const Fall& f = mFalls[i];
        const float run = static_cast<float>(t) - f.Delay;
        float y = top;
        // A height of 720 gives top 400 and span 800, so a piece with speed 300 wraps about 2.67 s
        // after its delay.
        if (run > 0) y = top - std::fmod(run * f.Speed, span);
        const float x = f.X + f.Sway * std::sin(static_cast<float>(t) * 2.2f + static_cast<float>(i));
        mPieces[i]->SetLocalPosition({x, y});
        mPieces[i]->SetRotation(run > 0 ? run * f.Spin : 0);
        mPieces[i]->SetActive(run > 0);
    }
}

void ChipShower::Play(double seconds) {
    auto* node = GetNode();
    auto& sequences = Engine::Sequences();
    // Ends a shower still running, so that two sequences never move the same pieces.
    sequences.Stop(node, "ChipShower");
    mStart = Engine::Now();
    mLength = seconds;
    mPlaying = true;
    node->SetActive(true);
    Place(0);
    sequences.Start(node, "ChipShower").Until([this] {
        const double t = Engine::Now() - mStart;
        // Hiding a parent also ends the shower early.
        if (t >= mLength || !GetNode()->ActiveInHierarchy()) {
            mPlaying = false;
            GetNode()->SetActive(false);
            return true;
        }
        Place(t);
        return false;
    });
}
