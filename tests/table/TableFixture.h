/*
 * Brings a test to a signed-in guest and plays the server's side of the table. The record builders
 * make seat strings, Join wraps them in a room message, and Say delivers it and runs one frame, so
 * results can be checked right after. What the client sends back is counted by its prefix.
 */
#pragma once
#include "core/GameLanguage.h"
#include "net/NetFixture.h"
#include "seat/ItemPlayer.h"

#include <cmath>
#include <string>
#include <vector>

// Signed in as a guest on game server 1, with nothing open yet.
class TableFixture : public NetFixture {
  protected:
    // The order is fixed: services and scene first, then sign-in, then the server.
    void SetUp() override {
        NetFixture::SetUp();
        LeaveSignIn();
        OnServer(1);
        Gm().Money = 50'000;
    }

    DialogGame& Table() { return *DialogGame::reference; }
    ItemPlayer& Seat(int s) { return *Table().Players[static_cast<size_t>(s)]; }
    const std::string& Me() { return Gm().FacebookID; }

    // Server text, handled at once.
    void Say(const std::string& text) {
        Receive(text);
        Frame();
    }

    // A full seat record.
    static std::string SeatRec(int s, const std::string& id, int64_t money = 5'000,
                               const std::string& state = "Playing") {
        // Fields inside a record are split by "&", because "#" separates the records themselves.
        // The 7 is the level and the three "x" are the cards.
        return std::to_string(s) + "&" + id + "&Name" + std::to_string(s) + "&7&" + std::to_string(money) +
               "&0&" + state + "&&x&x&x";
    }
    // The eight short seat fields.
    static std::string ShortSeat(int s, const std::string& id, int64_t money = 5'000) {
        return std::to_string(s) + "#" + id + "#Name" + std::to_string(s) + "#7#" + std::to_string(money) +
               "#0#Playing##";
    }

    // The short fields of a seat that was left.
    static std::string EmptySeat(int s) { return std::to_string(s) + "#x##0#0#0###"; }

    void Join(int roomClass, int64_t minBet, const std::string& state,
              const std::vector<std::string>& seats) {
        // The number of seats goes in twice, the second time right before the records, and must
        // match them.
        std::string msg = "ROOMJOIN#1#12#" + std::to_string(roomClass) + "#2#" + std::to_string(minBet) +
                          "#" + std::to_string(seats.size()) + "#20#0#" + state + "#" +
                          std::to_string(seats.size()) + "#";
        for (const auto& s : seats)
            msg += s + "#";
        Say(msg);
    }

    // End the prefix with "#", or "GAMETYPE#1" would also count "GAMETYPE#12".
    int SentStartingWith(const std::string& prefix) {
        int n = 0;
        for (const auto& t : Sent())
            if (t.starts_with(prefix)) ++n;
        return n;
    }

    // Compares world positions with a small tolerance for rounding.
    bool SeatIsAt(int seat, int place) {
        const auto a = Seat(seat).GetNode()->WorldPosition();
        const auto b = Table().PlayersPosition[static_cast<size_t>(place)]->WorldPosition();
        return std::abs(a.X - b.X) < 0.01f && std::abs(a.Y - b.Y) < 0.01f;
    }
};
