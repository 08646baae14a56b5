#pragma once
#include "engine/Scene.h"
#include "table/TableFixture.h"

#include <cmath>
#include <string>
#include <vector>

// At a three-card table with the local player on seat 4 and another player on
// seat 2, no hand dealt yet.
class CardsFixture : public TableFixture {
  protected:
    void SetUp() override {
        TableFixture::SetUp();
        Join(0, 100, "WaitPlayer", {SeatRec(4, Me()), SeatRec(2, "fb-2")});
        ASSERT_EQ(Gm().MyPlayerID, 4);
    }

    const std::vector<std::string>& Words() { return GameLanguage::reference->ThaiWord; }

    // Three small face-down cards on a seat, as the deal leaves them.
    void DealSmall(int s) {
        auto& seat = Seat(s);
        Engine::Node* rests[3] = {seat.DeckSmall1, seat.DeckSmall2, seat.DeckSmall3};
        Engine::NodeRef* cards[3] = {&seat.Deck1Prefab, &seat.Deck2Prefab, &seat.Deck3Prefab};
        for (int i = 0; i < 3; ++i)
            *cards[i] = mScene->Instantiate(*Table().ItemDeckSmall, rests[i]);
    }

    static bool SamePlace(const Engine::Node* a, const Engine::Node* b) {
        const auto p = a->LocalPosition(), q = b->LocalPosition();
        return std::abs(p.X - q.X) < 0.01f && std::abs(p.Y - q.Y) < 0.01f &&
               std::abs(a->Rotation() - b->Rotation()) < 0.01f;
    }
    bool AtPlace(int s, Engine::Node* card, int place) {
        return SamePlace(card, Seat(s).DeckPosition[static_cast<size_t>(place)]);
    }

    std::vector<std::string> Cues() {
        std::vector<std::string> out;
        for (const auto& p : Fakes().Sound->Plays)
            if (p.Clip == "SoundCardGood" || p.Clip == "SoundCardBad") out.push_back(p.Clip);
        return out;
    }
};
