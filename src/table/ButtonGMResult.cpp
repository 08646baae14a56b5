/*
 * Requests the current room's result, doing nothing without a connection or a table.
 */
#include "table/ButtonGMResult.h"
#include "net/TcpWeb.h"
#include "table/DialogGame.h"

void ButtonGMResult::OnClick() {
    auto* table = DialogGame::reference;
    if (TcpWeb::reference && table) TcpWeb::reference->SendGMResult(table->RoomID, table->RoomLevel);
}
