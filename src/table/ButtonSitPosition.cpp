/*
 * Copies the seat number at the press, so the delayed step needs nothing from the button; the
 * table and CanSit are consulted after the wait.
 */
#include "table/ButtonSitPosition.h"
#include "engine/Scene.h"
#include "net/TcpWeb.h"
#include "table/TableRequests.h"
#include "table/DialogGame.h"

void ButtonSitPosition::OnClick() {
    const int32_t position = Position;
    Engine::Sequences().Start(GetNode(), "ButtonSitPosition").Wait(DialogGame::RequestDelay).Do([position] {
        auto* table = DialogGame::reference;
        if (!table || !table->CanSit()) return;
        TableRequests(GameLink()).SendRequestSitPosition(position, table->RoomID, table->RoomLevel);
    });
}
