/*
 * Sends the show request without delay under the local seat number, and needs both the table and
 * the game manager before it even plays the sound.
 */
#include "table/ButtonOpen1Deck.h"
#include "core/GameManager.h"
#include "core/GameSound.h"
#include "net/TcpWeb.h"
#include "seat/RevealRequests.h"
#include "table/DialogGame.h"

void ButtonOpen1Deck::OnClick() {
    auto* table = DialogGame::reference;
    if (!table || !GameManager::reference) return;
    Sound().PlaySoundButton();
    RevealRequests(GameLink())
        .SendShow1Deck(table->RoomID, table->RoomLevel, GameManager::reference->MyPlayerID);
}
