/*
 * Passes a type of 0 or 1 on with the table's room and level, without delay.
 */
#include "table/ButtonGMInRoom.h"
#include "net/TcpWeb.h"
#include "table/TableRequests.h"
#include "table/DialogGame.h"

void ButtonGMInRoom::OnClick() {
    if (type != 0 && type != 1) return;
    auto* table = DialogGame::reference;
    if (table) TableRequests(GameLink()).SendGMInRoom(table->RoomID, table->RoomLevel, type);
}
