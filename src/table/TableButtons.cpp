/*
 * Turns presses on the table's buttons into game actions. Betting keys, answers and the game-type
 * choice are passed on to the action bar, the bet pad or the chooser, while room requests go out
 * over the game link with the table's room and level. The leave, stand and sit buttons wait
 * DialogGame::RequestDelay first, in a sequence on their own node, and look the table up again
 * when it ends.
 */
#include "table/TableButtons.h"
#include "core/GameManager.h"
#include "core/GameSound.h"
#include "engine/Scene.h"
#include "net/TcpWeb.h"
#include "seat/RevealRequests.h"
#include "table/ActionBar.h"
#include "table/BetPad.h"
#include "table/DialogGame.h"
#include "table/PanelGameTypeSelect.h"
#include "table/TableRequests.h"

void ButtonBacktoLobby::OnClick() {
    auto* table = DialogGame::reference;
    if (!table || table->IsRotating) return;
    Engine::Sequences().Start(GetNode(), "ButtonBacktoLobby").Wait(DialogGame::RequestDelay).Do([] {
        // The table is fetched anew because it may have gone during the wait; a pointer kept from
        // the press could dangle.
        auto* t = DialogGame::reference;
        if (t) TableRequests(GameLink()).SendRequestBackToLobby(t->RoomID, t->RoomLevel);
    });
}

void ButtonCall::OnClick() {
    ActionBar::SendAction("Call");
}

void ButtonCheck::OnClick() {
    ActionBar::SendAction("Check");
}

void ButtonChip::OnClick() {
    if (DialogGame::reference) BetPad::PressChip(*DialogGame::reference, id);
}

void ButtonCloseDeck::OnClick() {
    // The flag is the answer itself: false keeps the cards hidden, and ButtonOpenDeck passes true.
    ActionBar::AnswerRemainOne(GetNode(), false);
}

void ButtonFold::OnClick() {
    ActionBar::SendAction("Fold");
}

void ButtonGMInRoom::OnClick() {
    if (type != 0 && type != 1) return;
    auto* table = DialogGame::reference;
    if (table) TableRequests(GameLink()).SendGMInRoom(table->RoomID, table->RoomLevel, type);
}

void ButtonGMResult::OnClick() {
    auto* table = DialogGame::reference;
    if (table) TableRequests(GameLink()).SendGMResult(table->RoomID, table->RoomLevel);
}

void ButtonNumber::OnClick() {
    if (DialogGame::reference) BetPad::PressKey(*DialogGame::reference, id);
}

void ButtonNumberMode::OnClick() {
    const bool first = Mode == 1;
    // Hiding comes before showing, so a node listed in both groups ends up visible.
    for (auto* n : first ? Mode2 : Mode1)
        if (n) n->SetActive(false);
    for (auto* n : first ? Mode1 : Mode2)
        if (n) n->SetActive(true);
}

void ButtonOpen1Deck::OnClick() {
    auto* table = DialogGame::reference;
    if (!table || !GameManager::reference) return;
    Sound().PlaySoundButton();
    RevealRequests(GameLink()).SendShow1Deck(table->RoomID, table->RoomLevel, TheGame().MyPlayerID);
}

void ButtonOpenDeck::OnClick() {
    ActionBar::AnswerRemainOne(GetNode(), true);
}

void ButtonSendGameType::OnClick() {
    if (PanelGameTypeSelect::reference) PanelGameTypeSelect::reference->Choose(GameType);
}

void ButtonSitNow::OnClick() {
    Engine::Sequences().Start(GetNode(), "ButtonSitNow").Wait(DialogGame::RequestDelay).Do([] {
        auto* table = DialogGame::reference;
        // CanSit is asked when the wait ends, not at the press, so the player's chips at sending
        // time decide.
        if (!table || !table->CanSit()) return;
        TableRequests(GameLink()).SendRequestSit(table->RoomID, table->RoomLevel);
    });
}

void ButtonSitPosition::OnClick() {
    // Position is copied so that the delayed step uses the seat chosen at the press and never
    // reads the button.
    const int32_t position = Position;
    Engine::Sequences().Start(GetNode(), "ButtonSitPosition").Wait(DialogGame::RequestDelay).Do([position] {
        auto* table = DialogGame::reference;
        if (!table || !table->CanSit()) return;
        TableRequests(GameLink()).SendRequestSitPosition(position, table->RoomID, table->RoomLevel);
    });
}

void ButtonStand::OnClick() {
    auto* table = DialogGame::reference;
    if (!table || table->IsRotating) return;
    Engine::Sequences().Start(GetNode(), "ButtonStand").Wait(DialogGame::RequestDelay).Do([] {
        auto* t = DialogGame::reference;
        if (t) TableRequests(GameLink()).SendRequestStand(t->RoomID, t->RoomLevel);
    });
}
