#pragma once
#include "core/GameSound.h"
#include "table/TableFixture.h"

#include <algorithm>
#include <cstdint>
#include <string>

// At a three-card table (room 12, class 3) with the local player in seat 6,
// another player in seat 2 and a watcher's seat 7 that is not in the hand.
class TurnFixture : public TableFixture {
  protected:
    static constexpr int MySeat = 6;

    void SetUp() override {
        TableFixture::SetUp();
        Join(3, 100, "WaitPlayer",
             {SeatRec(2, "fb-2"), SeatRec(MySeat, Me()), SeatRec(7, "fb-7", 5'000, "Wait")});
        Advance(2); // the seats have turned and the joined hand's cards are redrawn
    }

    // A turn of the local seat: time, call (1) or check (0), raise allowed,
    // stake so far, highest stake, chips left.
    void MyTurn(int time = 15, int choice = 1, int raise = 1, int64_t myBet = 100, int64_t maxBet = 300,
                int64_t money = 1'000) {
        Say("ROOMBETSTART#" + std::to_string(MySeat) + "#" + std::to_string(time) + "#" +
            std::to_string(choice) + "#0#" + std::to_string(raise) + "#" + std::to_string(myBet) + "#" +
            std::to_string(maxBet) + "#" + std::to_string(money) + "#");
    }

    static std::string Bar(const std::string& name) { return "DialogGame/ActionBar/" + name; }
    bool Shown(const std::string& name) { return Active(Bar(name)); }
    static std::string Pad(const std::string& name) { return Bar("PanelNumber/" + name); }

    int Plays(const std::string& clip) {
        const auto& p = Fakes().Sound->Plays;
        return static_cast<int>(
            std::count_if(p.begin(), p.end(), [&](const auto& c) { return c.Clip == clip; }));
    }
    bool WarningStopped() {
        const auto& s = Fakes().Sound->Stops;
        return std::find(s.begin(), s.end(), GameSound::reference->asSFX2) != s.end();
    }
    const std::string& Shown() { return Table().LabelNumber->Text(); }
};
