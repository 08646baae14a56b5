/*
 * Turns the server's card reveal messages into seat data and then into what the table shows. A
 * handler whose message names a seat splits it into fields, finds the seat through SeatAt from
 * field 1 and ends in that seat's own reveal or in the history. The two-card and last-card
 * messages share StoreOwnTwo and StoreLastCard, so their handlers differ only in which reveal they
 * start. The seat is the shared state: the last-card messages add to the two cards an earlier
 * message left there.
 */
#include "table/RevealHandlers.h"
#include "core/GameManager.h"
#include "core/Ui.h"
#include "engine/Scene.h"
#include "net/Fields.h"
#include "net/Guard.h"
#include "net/TcpWeb.h"
#include "seat/ItemPlayer.h"
#include "table/DialogGame.h"

#include <stdexcept>
#include <string>

// Card reveal commands. Each handler stores the seat's fields in the order
// they arrive (a bad field stops it there, keeping what was stored) and then
// starts the seat's reveal.

namespace {

ItemPlayer& SeatAt(const Net::Fields& f, size_t i) {
    const int32_t seat = f.Int(i);
    // The range test has to come before the cast below: seat -1 cast to size_t would become a huge
    // index.
    if (seat < 0 || seat >= DialogGame::SeatCount)
        throw std::out_of_range("seat " + std::to_string(seat) + " is outside 0 to 8");
    auto* view = DialogGame::Built().Players[static_cast<size_t>(seat)];
    if (!view) throw std::runtime_error("seat view missing");
    return *view;
}

// The hand value, four numbers from field `first` on.
void StoreRating(ItemPlayer& seat, const Net::Fields& f, size_t first) {
    seat.CardLevel = f.Int(first);
    seat.CardPoint = f.Int(first + 1);
    seat.CardBigPoint = f.Int(first + 2);
    seat.CardBigColor = f.Int(first + 3);
}

// The "last card" notice on the game-type result panel: its caption
// LabelType0 alone, and the whole panel hides itself 2 s later.
void ShowLastCardNotice() {
    DialogGame& table = DialogGame::Built();
    Engine::Node* panel = table.PanelGameTypeResult;
    if (!panel) throw std::runtime_error("result panel missing");
    Engine::Node* caption = panel->Child("LabelType0");
    if (!caption) {
        // The caption is made when the panel has none yet and found by its name afterwards, so
        // repeated notices share one label.
        auto* label = Ui::Text(panel, "LabelType0", Ui::Tr("CardsLastCard"), {0, 0}, {400, 60}, 30,
                               Engine::Color::Rgb(0xffd34d));
        label->SetBold(true);
        label->SetOutline(true);
        caption = label;
    }
    // Captions 1 to 5 may still be on from a game-type result; those the panel lacks are skipped.
    for (int i = 1; i <= 5; ++i)
        if (auto* other = panel->Child("LabelType" + std::to_string(i))) other->SetActive(false);
    panel->SetActive(true);
    caption->SetActive(true);
    // Restarting under one name keeps a single timer per panel: a second notice 1.5 s after the
    // first hides at 3.5 s, not at 2 s.
    Engine::Sequences().Restart(panel, "AutoHide").Wait(2.0).Do([panel] {
        // This loop starts at 0, unlike the one above, so the notice's own caption is off too when
        // the panel is next opened.
        for (int i = 0; i <= 5; ++i)
            if (auto* label = panel->Child("LabelType" + std::to_string(i))) label->SetActive(false);
        panel->SetActive(false);
    });
}

} // namespace

void RevealHandlers::HandleRoomOpenDeck(const std::string& msg) {
    Net::Fields f(msg);
    ItemPlayer& seat = SeatAt(f, 1);
    seat.State = f.Str(2);
    seat.SubState = f.Str(3);
    seat.Deck1 = f.Str(4);
    seat.Deck2 = f.Str(5);
    seat.Deck3 = f.Str(6);
    StoreRating(seat, f, 7);
    // The last argument is true where the message has just brought the hand value, here and in
    // StoreLastCard, and false where only cards are known.
    DialogGame::Built().History.Seen(DialogGame::Built(), seat, true);
    seat.OpenDeck();
}

void RevealHandlers::HandleRoomOpenDeckAgain(const std::string&) {
    DialogGame::Built().GameState = 15;
}

namespace {

// Two cards open, the third kept face down.
ItemPlayer& StoreOwnTwo(const std::string& msg) {
    Net::Fields f(msg);
    ItemPlayer& seat = SeatAt(f, 1);
    seat.State = f.Str(2);
    seat.SubState = f.Str(3);
    seat.Deck1 = f.Str(4);
    seat.Deck2 = f.Str(5);
    // A placeholder until StoreLastCard writes the real third card; the hand value comes with that
    // message as well.
    seat.Deck3 = "CardBack";
    DialogGame::Built().History.Seen(DialogGame::Built(), seat, false);
    return seat;
}

// The third card and the hand's value, then the notice.
ItemPlayer& StoreLastCard(const std::string& msg) {
    // This message carries no State or SubState, so the card is field 2 and the value fields 3 to
    // 6.
    Net::Fields f(msg);
    ItemPlayer& seat = SeatAt(f, 1);
    seat.Deck3 = f.Str(2);
    StoreRating(seat, f, 3);
    DialogGame::Built().History.Seen(DialogGame::Built(), seat, true);
    ShowLastCardNotice();
    return seat;
}

} // namespace

void RevealHandlers::HandleRoomOpenOwn2Deck(const std::string& msg) {
    StoreOwnTwo(msg).OpenOwn2Deck();
}

void RevealHandlers::HandleRoom2DeckOpen1(const std::string& msg) {
    StoreOwnTwo(msg).OpenOwn2Deck1();
}

void RevealHandlers::HandleRoom2DeckOpen2(const std::string& msg) {
    StoreLastCard(msg).OpenLast2Deck();
}

void RevealHandlers::HandleRoomOpenOwnLastDeck(const std::string& msg) {
    StoreLastCard(msg).ShowLastDeck();
}

void RevealHandlers::HandleRoomOpenLastDeck(const std::string&) {
    ShowLastCardNotice();
}

void RevealHandlers::HandleRoomOwn1Deck(const std::string& msg) {
    Net::Fields f(msg);
    ItemPlayer& seat = SeatAt(f, 1);
    seat.State = f.Str(2);
    seat.SubState = f.Str(3);
    seat.Deck1 = "CardBack";
    seat.Own1Deck();
}

void RevealHandlers::HandleRoomShow1Deck(const std::string& msg) {
    Net::Fields f(msg);
    ItemPlayer& seat = SeatAt(f, 1);
    // The card goes to the seat's reveal instead of being stored here, so the history is told
    // after that call, not before it as in the other handlers.
    seat.Show1Deck(f.Str(2));
    DialogGame::Built().History.Seen(DialogGame::Built(), seat, false);
}

void RevealHandlers::HandleRoomShowAll1Deck(const std::string& msg) {
    Net::Fields f(msg);
    // Reading field 1 is all that happens here; the number is dropped and the table stays as it
    // is.
    static_cast<void>(f.Int(1));
}
