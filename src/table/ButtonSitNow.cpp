/*
 * Requests a seat after a short delay; CanSit is asked when the wait ends, so a seat lost
 * meanwhile sends nothing.
 */
#include "table/ButtonSitNow.h"
#include "engine/Scene.h"
#include "net/TcpWeb.h"
#include "table/DialogGame.h"

void ButtonSitNow::OnClick() {
    Engine::Sequences().Start(GetNode(), "ButtonSitNow").Wait(DialogGame::RequestDelay).Do([] {
        auto* table = DialogGame::reference;
        if (!table || !table->CanSit() || !TcpWeb::reference) return;
        TcpWeb::reference->SendRequestSit(table->RoomID, table->RoomLevel);
    });
}
