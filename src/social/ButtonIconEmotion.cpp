/*
 * Sends the chosen emotion with the room and the player's seat number, then closes the palette; it
 * closes even when no table or connection exists.
 */
#include "social/ButtonIconEmotion.h"
#include "core/GameManager.h"
#include "net/TcpWeb.h"
#include "social/PanelEmotion.h"
#include "table/DialogGame.h"

void ButtonIconEmotion::OnClick() {
    auto* palette = PanelEmotion::reference;
    if (!palette || !palette->IsShowing) return;
    const auto* table = DialogGame::reference;
    if (table && TcpWeb::reference)
        TcpWeb::reference->SendIconEmotion(table->RoomID, table->RoomLevel,
                                           GameManager::reference->MyPlayerID, ID);
    palette->Hide();
}
