/*
 * Leaves the test of CanSit to the end of the delay, so it judges the chips and stake that hold
 * when the request goes out.
 */
#include "table/ButtonSitNow.h"
#include "engine/Scene.h"
#include "net/TcpWeb.h"
#include "table/TableRequests.h"
#include "table/DialogGame.h"

void ButtonSitNow::OnClick() {
    Engine::Sequences().Start(GetNode(), "ButtonSitNow").Wait(DialogGame::RequestDelay).Do([] {
        auto* table = DialogGame::reference;
        if (!table || !table->CanSit()) return;
        TableRequests(GameLink()).SendRequestSit(table->RoomID, table->RoomLevel);
    });
}
