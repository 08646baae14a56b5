/*
 * Sends the result request at once, or does nothing when there is no table.
 */
#include "table/ButtonGMResult.h"
#include "net/TcpWeb.h"
#include "table/TableRequests.h"
#include "table/DialogGame.h"

void ButtonGMResult::OnClick() {
    auto* table = DialogGame::reference;
    if (table) TableRequests(GameLink()).SendGMResult(table->RoomID, table->RoomLevel);
}
