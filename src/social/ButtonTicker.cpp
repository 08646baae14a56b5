/*
 * A click is logged, then sends this sticker's number with the room and the local player's ID and
 * hides the palette; a palette that is not showing stops it after the log line.
 */
#include "social/ButtonTicker.h"
#include "core/GameManager.h"
#include "net/TcpWeb.h"
#include "social/SocialRequests.h"
#include "platform/Log.h"
#include "social/PanelTicker.h"
#include "seat/SeatTable.h"

void ButtonTicker::OnClick() {
    Platform::Log::Write("Click");
    auto* palette = PanelTicker::reference;
    if (!palette || !palette->IsShowing) return;
    const auto* table = SeatTable::Current();
    if (table)
        SocialRequests(GameLink())
            .SendIconTicker(table->RoomID, table->RoomLevel, GameManager::reference->MyPlayerID, ID);
    palette->Hide();
}
