/*
 * Unpacks the server's messages for the start of a hand and the deal into the seat views, then
 * starts the table's next step. HandleRoomStart fills in stakes, states and chips and finds out
 * whether the local player is among the seats. Two of the deal commands share HandleDeal and
 * differ in the sweep they pass to it; HandleRoom2DeckGive2 addresses the listed seats directly.
 */
#include "table/DealHandlers.h"
#include "core/GameManager.h"
#include "net/Fields.h"
#include "net/TcpWeb.h"
#include "seat/ItemPlayer.h"
#include "table/DialogGame.h"

#include <stdexcept>
#include <string>

// Round start and dealing.

namespace {

// The deal commands' seat records, turn seats and pot; then the sweep.
template <class Sweep> void HandleDeal(const std::string& msg, Sweep sweep) {
    Net::Fields f(msg);
    auto& table = DialogGame::Built();
    // Field 1 holds the number of records and the records start at field 2, so the rest begins at
    // n + 2. With three records the turn seats are fields 5 and 6 and the pot is field 7.
    const size_t n = f.RecordCount(1);
    for (size_t i = 0; i < n; ++i) {
        Net::Fields r(f.View(2 + i), '&');
        ItemPlayer& seat = table.SeatAt(r.Int(0));
        seat.SubState = r.Str(1);
    }
    table.TurnFirst = f.Int(n + 2);
    table.TurnNow = f.Int(n + 3);
    // The pot is chips like every other amount: 64 bits, so a rich room's
    // pot above 2,147,483,647 still sweeps and deals.
    const int64_t pot = f.Long(n + 4);
    table.History.Pot(table, pot);
    sweep(table, pot);
}

} // namespace

void DealHandlers::HandleRoomStart(const std::string& msg) {
    Net::Fields f(msg);
    auto& table = DialogGame::Built();
    auto& gm = TheGame();
    const size_t n = f.RecordCount(1);
    bool localPlays = false;
    // Being listed and being dealt in are separate: this stays -1 for a local player whose state
    // is not "Playing".
    int32_t dealtToMe = -1;
    for (size_t i = 0; i < n; ++i) {
        Net::Fields r(f.View(2 + i), '&');
        ItemPlayer& seat = table.SeatAt(r.Int(0));
        const int64_t bet = r.Long(1);
        const std::string state = r.Str(2), subState = r.Str(3);
        const int64_t money = r.Long(4);
        seat.Bet = bet;
        seat.State = state;
        seat.SubState = subState;
        seat.Money = money;
        seat.UpdatePlayerDetail();
        if (seat.FacebookID == gm.FacebookID) {
            localPlays = true;
            if (state == "Playing") dealtToMe = r.Int(0);
        }
    }
    if (!localPlays) {
        table.RotatePlayerBack();
        gm.MyPlayerID = -1;
        table.CloseEmoTicButton();
    }
    table.History.Start(table, dealtToMe);
    table.BetFirst();
}

void DealHandlers::HandleRoomGiveDeck(const std::string& msg) {
    HandleDeal(msg, [](DialogGame& table, int64_t pot) { table.GiveDeck(pot); });
}

void DealHandlers::HandleRoom2DeckGive1(const std::string& msg) {
    HandleDeal(msg, [](DialogGame& table, int64_t pot) { table.Give2DeckGive1(pot); });
}

void DealHandlers::HandleRoom2DeckGive2(const std::string& msg) {
    Net::Fields f(msg);
    auto& table = DialogGame::Built();
    const size_t n = f.RecordCount(1);
    // The last cards go out 0.1 s apart in the order listed.
    for (size_t i = 0; i < n; ++i) {
        ItemPlayer& seat = table.SeatAt(f.Int(2 + i));
        // The delay must be set before the card is given: the first seat waits 0.1 s, the third
        // 0.3 s.
        seat.TimeDelayGiveLastDeck = 0.1f * static_cast<float>(i + 1);
        seat.GiveLastDeck();
    }
}
