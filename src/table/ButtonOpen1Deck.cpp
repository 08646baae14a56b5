#include "table/ButtonOpen1Deck.h"
#include "core/GameManager.h"
#include "core/GameSound.h"
#include "net/TcpWeb.h"
#include "table/DialogGame.h"

void ButtonOpen1Deck::OnClick() {
    auto* link = TcpWeb::reference;
    auto* table = DialogGame::reference;
    if (!link || !table || !GameManager::reference) return;
    Sound().PlaySoundButton();
    link->SendShow1Deck(table->RoomID, table->RoomLevel, GameManager::reference->MyPlayerID);
}
