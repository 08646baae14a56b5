/*
 * Ground for the hand tests: seats players at a table, builds the server's messages and reads back
 * what the table shows, plays and reports. A test normally calls SeatPlayers first, then passes
 * the text from RoomStart and later GiveDeck to Say; those two only build text and send nothing.
 * The remaining helpers look at the scene and the fakes without changing them.
 */
#pragma once
#include "engine/Scene.h"
#include "platform/Settings.h"
#include "support/fakes/FakeAttribution.h"
#include "support/fakes/FakeSound.h"
#include "table/TableFixture.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

// A table with players seated, the local player among them or watching.
class HandFixture : public TableFixture {
  protected:
    void SetUp() override {
        TableFixture::SetUp();
        // Gives every event a token of its own, such as t-HandBet1K, so a test can tell by Token()
        // which one was reported.
        auto& events = Platform::Settings::reference().Events;
        for (const char* name : {"HandTwoPlayers", "HandBet1K", "HandBet50K", "HandBet500K", "HandBet5M",
                                 "HandBet10M", "HandBet50M", "HandBetOver50M", "LevelTwo"})
            events[name] = std::string("t-") + name;
    }

    // Joins a room of the class with the given seats taken; the local
    // player sits at `mine` (or watches with -1) and the seats have turned.
    void SeatPlayers(int roomClass, const std::vector<int>& taken, int mine, int64_t money = 5'000) {
        // With `mine` at -1 no seat matches, so everyone gets an fb- name and the local player
        // only watches.
        std::vector<std::string> recs;
        for (int s : taken)
            recs.push_back(SeatRec(s, s == mine ? Me() : "fb-" + std::to_string(s), money, "Sit"));
        Gm().RoomClass = roomClass;
        Join(roomClass, 100, "WaitPlayer", recs);
        Table().RotatePlayer();
        // Lets the turning of the seats finish, so that tests measure positions at rest.
        Advance(1.5);
    }

    // Seat records of a round start: every taken seat plays with the stake.
    static std::string RoomStart(const std::vector<int>& seats, int64_t bet = 100, int64_t money = 4'900) {
        // For seats 2 and 5 with the defaults this gives
        // ROOMSTART#2#2&100&Playing&&4900#5&100&Playing&&4900#.
        std::string msg = "ROOMSTART#" + std::to_string(seats.size()) + "#";
        for (int s : seats)
            msg += std::to_string(s) + "&" + std::to_string(bet) + "&Playing&&" + std::to_string(money) + "#";
        return msg;
    }

    // The pot is passed as text and put in unchanged. Seats 2 and 5 with first 2 and pot 200 give
    // ROOMGIVEDECK#2#2&#5&#2#2#200#, the first seat filling both fields before the pot.
    static std::string GiveDeck(const std::string& word, const std::vector<int>& seats, int first,
                                const std::string& pot) {
        std::string msg = word + "#" + std::to_string(seats.size()) + "#";
        for (int s : seats)
            msg += std::to_string(s) + "&#";
        return msg + std::to_string(first) + "#" + std::to_string(first) + "#" + pot + "#";
    }

    static std::vector<Engine::Node*> Tagged(const std::string& tag) {
        return Engine::TheScene().FindAllWithTag(tag);
    }

    // Compares world positions, since a chip or card often hangs under another parent than its
    // anchor.
    static bool At(const Engine::Node* n, const Engine::Node* anchor) {
        const auto a = n->WorldPosition(), b = anchor->WorldPosition();
        return std::abs(a.X - b.X) < 0.01f && std::abs(a.Y - b.Y) < 0.01f;
    }

    // Counts from the start of the recording, so a second sweep brings the figure to 2.
    int Plays(const std::string& clip) {
        const auto& plays = Fakes().Sound->Plays;
        return static_cast<int>(
            std::count_if(plays.begin(), plays.end(), [&](const auto& p) { return p.Clip == clip; }));
    }

    // Returned by reference so that a test can clear the list between cases.
    std::vector<std::string>& Events() { return Fakes().Attribution->Events; }
    static std::string Token(const std::string& name) {
        return Platform::Settings::reference().EventToken(name);
    }
    // The pot shares the label and panel arrays with the seats' bets and has a slot of its own
    // there.
    std::string PotText() { return Table().LabelMoney[DialogGame::PotSlot]->Text(); }
    bool PotShown() { return Table().PanelMoney[DialogGame::PotSlot]->ActiveSelf(); }
};
