/*
 * Applies the server's turn and game-type messages to the table and its seats. A turn start runs
 * the seat's timer and, for the local player, opens the action bar; the action report that follows
 * stores the seat's new state, stops the timer and plays out the chips and sounds. The game-type
 * handlers switch between the choosing, waiting and result panels, and the type kept in
 * GameManager links the result to the later hide message. Fields are mostly read before the table
 * is touched, so that a bad one throws early.
 */
#include "table/TurnHandlers.h"
#include "core/GameManager.h"
#include "net/Fields.h"
#include "net/Guard.h"
#include "net/TcpWeb.h"
#include "core/GameSound.h"
#include "seat/ItemPlayer.h"
#include "table/ActionBar.h"
#include "table/DialogGame.h"
#include "table/PanelGameTypeResult.h"
#include "table/PanelGameTypeSelect.h"
#include "table/TurnReport.h"
#include "core/Ui.h"

#include <stdexcept>
#include <string>

// Betting turns and the game-type choice.

namespace {

// Checks the range before the number is used as an index into Players, which the callers do
// unchecked.
int32_t SeatNumber(const Net::Fields& f, size_t i) {
    const int32_t seat = f.Int(i);
    if (seat < 0 || seat >= DialogGame::SeatCount)
        throw std::out_of_range("seat " + std::to_string(seat) + " is not a seat of the table");
    return seat;
}

// What every seat's action report does once the fields are stored.
void ApplyTurnAction(DialogGame& table, int32_t seat, int32_t havebetx2) {
    // The caller has already resolved this seat through SeatAt, so the direct index stays in
    // range.
    ItemPlayer& view = *table.Players[static_cast<size_t>(seat)];
    view.UpdatePlayerDetail();
    view.UpdatePlayerAction();
    view.TimerStop();
    // Once the local player's own action is reported, there is nothing left to choose this turn.
    if (seat == TheGame().MyPlayerID) table.HideActionBar();
    auto* sound = GameSound::reference;
    const std::string& action = view.SubState;
    // The reported word alone decides what happens: any word other than these four moves no chips
    // and plays no sound.
    if (action == "Raise" || action == "Call") {
        table.RaiseOrCallMoney(seat, view.Bet, havebetx2);
        if (sound) sound->PlaySoundCall();
    } else if (action == "Fold") {
        table.KeepDeckByPlayerID(seat);
        if (sound) sound->PlaySoundFold();
    } else if (action == "Check") {
        if (sound) sound->PlaySoundCheck();
    }
}

// The reported seat's state, then the chips, sounds and words of its action.
void ApplyTurnReport(DialogGame& table, const TurnReport& r) {
    ItemPlayer& view = table.SeatAt(r.Seat);
    view.State = r.State;
    view.SubState = r.SubState;
    view.Bet = r.Bet;
    view.Money = r.Money;
    // The plain action report has no pot and leaves Doubled at its default 0, so BetSum and the
    // history keep their values. When the pot does count, it is stored before ApplyTurnAction
    // moves the chips.
    if (r.Doubled == 1) {
        table.BetSum = r.Pot;
        table.History.Pot(table, r.Pot);
    }
    ApplyTurnAction(table, r.Seat, r.Doubled);
}

} // namespace

// ---------------------------------------------------------------- betting turns

void TurnHandlers::HandleTurnStart(const std::string& msg) {
    Net::Fields f(msg);
    auto& gm = TheGame();
    const int32_t seat = f.Int(1);
    gm.LogString = "Turn=" + std::to_string(seat);
    DialogGame& table = DialogGame::Built();
    ItemPlayer& view = table.SeatAt(seat);
    // The remaining time is set before TimerStart, so the timer starts from this turn's value.
    // Fields 2#20#1#0#1#500#900#4000# mean seat 2 with 20 seconds, choice 1, raise 1, own bet 500,
    // highest bet 900 and money 4000; field 4 is not read.
    view.TimeRemain = static_cast<float>(f.Int(2));
    view.TimerStart();
    // For another player's turn the timer is all that is needed, and the offer fields stay unread.
    if (!view.IsLocalPlayer()) return;

    // The whole offer is read before the bar opens, so a bad field never
    // leaves a bar open on the limits of an earlier turn.
    const int32_t choice = f.Int(3);
    const int32_t raise = f.Int(5);
    const int64_t myBet = f.Long(6);
    const int64_t maxBet = f.Long(7);
    const int64_t myMoney = f.Long(8);

    // The time came from a whole number, so comparing floats for equality is exact here. A turn
    // that starts with 15 seconds opens without the sound.
    if (view.TimeRemain == 20.f || view.TimeRemain == 12.f) Sound().PlaySoundYourTurn();
    ActionBar::OnTurnStart(table, choice, raise);
    table.MyBet = myBet;
    view.Bet = myBet;
    table.MaxBetRaise = maxBet;
    table.MyMoney = myMoney;
    gm.MyBet = 0;
    // Both displays are given the table, so the amounts are stored in it first.
    ActionBar::ShowCallAmount(table);
    ActionBar::ShowAllInWarning(table, 0);
}

void TurnHandlers::HandleTurnAction(const std::string& msg) {
    // Parsing finishes before ApplyTurnReport is entered, so a malformed report changes no seat.
    ApplyTurnReport(DialogGame::Built(), TurnReport::Parse(Net::Fields(msg)));
}

void TurnHandlers::HandleTurn1Deck(const std::string& msg) {
    // One-card game: the report also carries the pot, which counts only when
    // the stake was doubled into it.
    ApplyTurnReport(DialogGame::Built(), TurnReport::ParseOneCard(Net::Fields(msg)));
}

void TurnHandlers::HandleBetKeepMoney(const std::string& msg) {
    Net::Fields f(msg);
    // The pot is a chip amount like any other: 64 bits.
    const int64_t pot = f.Long(1);
    DialogGame& table = DialogGame::Built();
    table.History.Pot(table, pot);
    table.BetKeepFinalMoney(pot);
    // Takes back the offer to show the deck that HandleRemainOne may have made.
    table.ShowDeckToOtherPlayer(false);
    const int32_t me = TheGame().MyPlayerID;
    // MyPlayerID may lie outside the seats; cast to size_t, a negative one would become a huge
    // index.
    if (me >= 0 && me < DialogGame::SeatCount) table.Players[static_cast<size_t>(me)]->HideButtonShowDeck();
}

void TurnHandlers::HandleRemainOne(const std::string& msg) {
    Net::Fields f(msg);
    const int32_t seat = SeatNumber(f, 1);
    DialogGame& table = DialogGame::Built();
    // Only the local player gets the offer; for another seat the message changes nothing.
    if (table.Players[static_cast<size_t>(seat)]->IsLocalPlayer()) table.ShowDeckToOtherPlayer(true);
}

// ---------------------------------------------------------------- game type
// These handlers only log their failures; the session's LogDebug is left alone.

void TurnHandlers::HandleGameTypeSelector(const std::string& msg) {
    // Field 1 is read only for its check: a bad one throws before the panel opens.
    Net::Fields f(msg);
    (void)f.Int(1);
    DialogGame& table = DialogGame::Built();
    table.PanelGameType->SetActive(true);
    if (PanelGameTypeSelect::reference) PanelGameTypeSelect::reference->Show();
}

void TurnHandlers::HandleGameTypeWaitor(const std::string& msg) {
    Net::Fields f(msg);
    (void)f.Int(1);
    DialogGame::Built().PanelGameTypeWaiting->SetActive(true);
}

void TurnHandlers::HandleGameTypeResult(const std::string& msg) {
    Net::Fields f(msg);
    const int32_t type = f.Int(1);
    DialogGame& table = DialogGame::Built();
    // Kept for HandleGameTypeHide, whose message brings no type of its own.
    TheGame().GameType = type;
    table.PanelGameType->SetActive(false);
    table.PanelGameTypeWaiting->SetActive(false);
    table.PanelGameTypeResult->SetActive(true);
    if (auto* result = PanelGameTypeResult::reference) {
        if (result->Panel) result->Panel->SetActive(true);
        result->ShowType(type);
    }
}

void TurnHandlers::HandleGameTypeHide(const std::string&) {
    DialogGame& table = DialogGame::Built();
    const int32_t type = TheGame().GameType;
    const std::pair<Engine::Label*, int32_t> labels[] = {{table.LabelGameType1, 1},
                                                         {table.LabelGameType2, 2},
                                                         {table.LabelGameType4, 4},
                                                         {table.LabelGameType5, 5}};
    // Hiding all four labels first clears the previous choice. With type 4 only LabelGameType4 is
    // shown again; a type without a label, such as 3, leaves all of them hidden.
    for (auto [label, t] : labels)
        Ui::SetShown(label, false);
    for (auto [label, t] : labels)
        if (t == type) Ui::SetShown(label, true);
    Ui::SetShown(table.PanelGameType, false);
    Ui::SetShown(table.PanelGameTypeWaiting, false);
    if (auto* result = PanelGameTypeResult::reference) result->HideCaptions();
    Ui::SetShown(table.PanelGameTypeResult, false);
}
