#pragma once
#include "engine/Scene.h"
#include "social/PanelGameChat.h"
#include "table/TableFixture.h"

#include <string>
#include <vector>

// A signed-in player at room 12 of class 3, seated at seat 6 (the seats turned by -2) among
// players at seats 1, 3 and 7, with the gesture waits long over.
class SocialFixture : public TableFixture {
  protected:
    void SetUp() override {
        TableFixture::SetUp();
        // A signed-in player (guests cannot open another player's panel, where gifts are picked).
        Gm().FacebookID = "fb-me";
        Join(3, 1'000, "WaitPlayer", {SeatRec(1, "fb-1"), SeatRec(3, "fb-3"), SeatRec(7, "fb-7")});
        Say("SIT#1#4#WaitPlayer#" + ShortSeat(6, Me()));
        ASSERT_EQ(Gm().MyPlayerID, 6);
        ASSERT_EQ(Table().mRatateAddValue, -2);
        Advance(4); // the turn ends and the gesture waits from the link's start run out
        Socket()->SentText.clear();
    }

    PanelGameChat& Chat() { return *PanelGameChat::Instance; }
    size_t Tagged(const std::string& tag) { return mScene->CountWithTag(tag); }
    std::vector<Engine::Node*> AllTagged(const std::string& tag) { return mScene->FindAllWithTag(tag); }

    // The sent frames that start with a word.
    std::vector<std::string> SentWord(const std::string& word) {
        std::vector<std::string> out;
        for (const auto& t : Sent())
            if (t.starts_with(word + "#")) out.push_back(t);
        return out;
    }

    static bool Near(Engine::Vec2 a, Engine::Vec2 b, float tolerance = 0.5f) {
        return std::abs(a.X - b.X) < tolerance && std::abs(a.Y - b.Y) < tolerance;
    }
    Engine::Vec2 SeatWorld(int s) { return Seat(s).GetNode()->WorldPosition(); }
    Engine::Vec2 PlaceWorld(int p) {
        return Table().PlayersPosition[static_cast<size_t>(p)]->WorldPosition();
    }
};
