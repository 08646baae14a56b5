/*
 * A click sends this emotion's number with the room and the local player's ID, then hides the
 * palette; without a table it only hides it.
 */
#include "social/ButtonIconEmotion.h"
#include "core/GameManager.h"
#include "net/TcpWeb.h"
#include "social/SocialRequests.h"
#include "social/PanelEmotion.h"
#include "seat/SeatTable.h"

void ButtonIconEmotion::OnClick() {
    auto* palette = PanelEmotion::reference;
    if (!palette || !palette->IsShowing) return;
    const auto* table = SeatTable::Current();
    if (table)
        SocialRequests(GameLink())
            .SendIconEmotion(table->RoomID, table->RoomLevel, GameManager::reference->MyPlayerID, ID);
    palette->Hide();
}
