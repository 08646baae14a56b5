/*
 * Takes a hand from showdown through payment to the cleared table of the next one. Lists in these
 * messages are a count field followed by that many records, and a record's own fields are split at
 * '&'. Seat data goes into the table's ItemPlayer objects, while the local player's seat number
 * and money are also copied to the game manager, which later steps compare against. The showdown
 * stores the bets and cards, the settlement then reads the old money and the bet from the seats,
 * and the reset replaces room and seat data.
 */
#include "table/ShowdownHandlers.h"
#include "core/GameLanguage.h"
#include "core/GameManager.h"
#include "net/Fields.h"
#include "seat/SeatRecord.h"
#include "net/TcpWeb.h"
#include "seat/DeckPicture.h"
#include "seat/ItemPlayer.h"
#include "seat/PanelWinner.h"
#include "table/DialogGame.h"
#include "table/TableChips.h"

#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>

// Showdown, settlement and the table reset.

namespace {

// A card node the seat doesn't have counts as not shown, so callers need no null test of their
// own.
bool Shown(const Engine::Node* n) {
    return n && n->ActiveSelf();
}

// Changes ASCII letters only, so the result doesn't depend on the locale.
std::string Lower(std::string s) {
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return s;
}

// Subtracts with saturation instead of overflowing. Overflow needs operands of opposite sign, so
// comparing them tells the direction: the largest int64 minus -1 stays at the largest int64.
int64_t Gain(int64_t now, int64_t before) {
    int64_t out = 0;
    if (__builtin_sub_overflow(now, before, &out))
        return now > before ? std::numeric_limits<int64_t>::max() : std::numeric_limits<int64_t>::min();
    return out;
}

// The attribution event of the local stake's band at settlement.
const char* StakeBand(int64_t bet) {
    // Limits are inclusive and tested from the smallest up: 1,000 gives HandBet1K and 1,001 gives
    // HandBet50K.
    if (bet <= 1'000) return "HandBet1K";
    if (bet <= 50'000) return "HandBet50K";
    if (bet <= 500'000) return "HandBet500K";
    if (bet <= 5'000'000) return "HandBet5M";
    if (bet <= 10'000'000) return "HandBet10M";
    if (bet <= 50'000'000) return "HandBet50M";
    return "HandBetOver50M";
}

// The local seat at showdown: most rooms leave the player's own cards as the
// reveal commands left them; rooms 4, 5 and 8 open what is still closed.
void RevealLocal(ItemPlayer& seat, int32_t roomClass) {
    const bool folded = seat.SubState == "Fold";
    if (roomClass == 4) {
        if (!Shown(seat.DeckBig1) && !folded) seat.OpenDeck();
    } else if (roomClass == 5 || roomClass == 8) {
        // In rooms 5 and 8 a hand with no card up is opened whole, one with all three up and the
        // third still a back gets only its last card turned, and one or two cards up are left
        // alone.
        const bool any = Shown(seat.DeckBig1) || Shown(seat.DeckBig2) || Shown(seat.DeckBig3);
        const bool all = Shown(seat.DeckBig1) && Shown(seat.DeckBig2) && Shown(seat.DeckBig3);
        if (!any && !folded)
            seat.OpenDeck();
        else if (all && !folded && DeckPicture::IsCardBack(*seat.DeckBig3))
            seat.ShowLastDeck();
    }
}

} // namespace

void ShowdownHandlers::HandleShowPlayerDeck(const std::string& msg) {
    Net::Fields f(msg);
    auto& table = DialogGame::Built();
    const std::string flag = Lower(f.Str(2));
    if (flag != "true" && flag != "false")
        throw std::runtime_error("show flag is neither True nor False: " + flag);
    const bool show = flag == "true";
    const size_t n = f.RecordCount(3);
    std::vector<ItemPlayer*> listed;
    for (size_t i = 0; i < n; ++i) {
        Net::Fields r(f.View(4 + i), '&');
        ItemPlayer& seat = table.SeatAt(r.Int(0));
        const int64_t bet = r.Long(1);
        // The whole record is read into locals before the seat is written, so a bad field leaves
        // that seat unchanged; seats of earlier records keep their new data.
        const std::string state = r.Str(2), subState = r.Str(3), d1 = r.Str(4), d2 = r.Str(5), d3 = r.Str(6);
        const int32_t level = r.Int(7), point = r.Int(8), bigPoint = r.Int(9), bigColor = r.Int(10);
        seat.Bet = bet;
        seat.State = state;
        seat.SubState = subState;
        seat.Deck1 = d1;
        seat.Deck2 = d2;
        seat.Deck3 = d3;
        seat.CardLevel = level;
        seat.CardPoint = point;
        seat.CardBigPoint = bigPoint;
        seat.CardBigColor = bigColor;
        listed.push_back(&seat);
    }
    // With the flag false the seats are brought up to date, but nothing is opened or added to the
    // history.
    if (!show) return;
    table.History.Showdown(table, {listed.begin(), listed.end()});
    const int32_t roomClass = TheGame().RoomClass;
    // Opening waits for a second pass, so every listed seat holds its cards before the first
    // reveal starts.
    for (ItemPlayer* seat : listed) {
        if (roomClass == 11)
            seat->ShowOneDeck();
        else if (!seat->IsLocalPlayer())
            seat->OpenDeck();
        else
            RevealLocal(*seat, roomClass);
    }
}

void ShowdownHandlers::HandleGiveMoneyToWinner(const std::string& msg) {
    Net::Fields f(msg);
    auto& table = DialogGame::Built();
    auto& gm = TheGame();
    const int32_t winner = f.Int(1);
    const size_t n = f.RecordCount(2);
    // Stays 0 when no record names the winner, and then no gain is shown.
    int64_t winnerGain = 0;
    for (size_t i = 0; i < n; ++i) {
        Net::Fields r(f.View(3 + i), '&');
        const int32_t number = r.Int(0);
        ItemPlayer& seat = table.SeatAt(number);
        const int64_t money = r.Long(1);
        // The old money must be taken before the next line overwrites it: 1,200 before and 1,500
        // now is a gain of 300.
        const int64_t before = seat.Money;
        seat.Money = money;
        seat.UpdatePlayerDetail();
        if (number == winner) winnerGain = Gain(money, before);
        if (!seat.IsLocalPlayer()) continue;
        gm.MyPlayerID = number;
        gm.Money = money;
        if (number == winner && PanelWinner::reference) PanelWinner::reference->Show(Gain(money, before));
        // The band comes from the bet already stored in the seat, since these records carry only
        // seat number and money.
        TableChips::TrackEvent(StakeBand(seat.Bet));
    }
    // Another seat's win shows its gain beside the marker, as the banner does
    // for the player's own.
    table.History.Settle(table, winner);
    // A gain of 0 makes TableChips leave out the amount label. The test runs after the loop
    // because the loop may have just set MyPlayerID.
    table.GiveMoneyToWinner(winner, winner == gm.MyPlayerID ? 0 : winnerGain);
}

void ShowdownHandlers::HandleKeepAllDeck(const std::string&) {
    auto& table = DialogGame::Built();
    table.KeepAllDeck();
    for (Engine::Node* label :
         {table.LabelGameType1, table.LabelGameType2, table.LabelGameType4, table.LabelGameType5})
        if (label) label->SetActive(false);
}

void ShowdownHandlers::HandleClearAndReset(const std::string& msg) {
    Net::Fields f(msg);
    auto& table = DialogGame::Built();
    auto& gm = TheGame();
    // Clearing comes before any field is read, so the old hand is gone even when the rest of the
    // message fails.
    table.ClearRoom();
    table.History.Reset();

    // The room fields are read and the name index checked before any is stored, so the room's
    // identity changes as a whole or not at all.
    const int32_t roomId = f.Int(1), roomLevel = f.Int(2), nameIndex = f.Int(3);
    const int64_t minBet = f.Long(4);
    const auto& names = GameLanguage::reference->RoomName;
    if (nameIndex < 0 || static_cast<size_t>(nameIndex) >= names.size())
        throw std::out_of_range("room name index " + std::to_string(nameIndex) + " is outside the table");
    table.RoomID = roomId;
    table.RoomLevel = roomLevel;
    table.RoomName = names[static_cast<size_t>(nameIndex)];
    table.RoomNameIndex = nameIndex;
    table.MinBet = minBet;

    // Leave codes, acted on for the local seat only: 1, 2, 4 and 5 unseat
    // the player, 3 closes the wait notice.
    const size_t leaves = f.RecordCount(5);
    for (size_t i = 0; i < leaves; ++i) {
        Net::Fields r(f.View(6 + i), '&');
        ItemPlayer& seat = table.SeatAt(r.Int(0));
        const int32_t code = r.Int(1);
        if (!seat.IsLocalPlayer()) continue;
        if (code == 1 || code == 2 || code == 4 || code == 5) {
            table.PanelWait->SetActive(false);
            table.RotatePlayerBack();
            // No seat has the number -1, so tests such as the winner's in TableChips can't match
            // the player until a seat is recorded again.
            gm.MyPlayerID = -1;
            table.CloseEmoTicButton();
        } else if (code == 3) {
            table.PanelWait->SetActive(false);
        }
    }

    // Fields after the leave list shift by its length. With 2 leaves, the records are fields 6 and
    // 7, the player count 8, the user count 9, the seat count 10 and the first seat record 11.
    table.PlayerCount = f.Int(leaves + 6);
    table.UserCount = f.Int(leaves + 7);
    table.UpdateRoomDetail();

    const size_t seats = f.RecordCount(leaves + 8);
    for (size_t i = 0; i < seats; ++i) {
        const SeatRecord r = SeatRecord::Parse(f.View(leaves + 9 + i));
        const int32_t number = r.Seat;
        ItemPlayer& seat = table.SeatAt(number);
        // ApplyTo replaces the level, so the old one is kept here for the comparisons at the end
        // of the loop.
        const int32_t oldLevel = seat.Level;
        r.ApplyTo(seat);
        seat.UpdatePlayerDetail();
        if (!seat.IsLocalPlayer()) continue;
        gm.MyPlayerID = number;
        table.OpenEmoTicButton();
        // A seat drawn away from the bottom place (a return after a lost
        // connection fills the seats unturned) turns at this reset.
        const Engine::Vec2 at = seat.GetNode()->WorldPosition();
        const Engine::Vec2 bottom = table.PlayersPosition[DialogGame::BottomPlace]->WorldPosition();
        // The small tolerance keeps float rounding from counting as a seat out of place.
        if (std::hypot(at.X - bottom.X, at.Y - bottom.Y) > 0.00001f) gm.WaitForRotate = true;
        if (oldLevel == 1 && r.Level == 2) TableChips::TrackEvent("LevelTwo");
        // An old level of 0 or less doesn't count as a rise: 0 to 7 passes quietly, 3 to 4
        // celebrates.
        if (oldLevel > 0 && r.Level > oldLevel) table.CelebrateLevelUp(r.Level);
    }
    // The turn waits until the seat loop is done, so it runs once with all the listed seats
    // filled; clearing the flag keeps the next reset from turning again.
    if (gm.WaitForRotate) {
        table.RotatePlayer();
        gm.WaitForRotate = false;
    }
}

void ShowdownHandlers::HandleSpecialPlay(const std::string&) {
    DialogGame::Built().ShowNotice(DialogGame::Built().PanelSpecialPlay);
}
