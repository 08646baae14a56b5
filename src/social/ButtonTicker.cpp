/*
 * Sends the chosen sticker with the room and the player's seat number, then closes the palette. A
 * press while the palette is not showing is logged but sends nothing.
 */
#include "social/ButtonTicker.h"
#include "core/GameManager.h"
#include "net/TcpWeb.h"
#include "platform/Log.h"
#include "social/PanelTicker.h"
#include "table/DialogGame.h"

void ButtonTicker::OnClick() {
    Platform::Log::Write("Click");
    auto* palette = PanelTicker::reference;
    if (!palette || !palette->IsShowing) return;
    const auto* table = DialogGame::reference;
    if (table && TcpWeb::reference)
        TcpWeb::reference->SendIconTicker(table->RoomID, table->RoomLevel, GameManager::reference->MyPlayerID,
                                          ID);
    palette->Hide();
}
