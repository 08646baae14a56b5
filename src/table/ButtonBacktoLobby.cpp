/*
 * Sends the back-to-lobby request after DialogGame::RequestDelay, looking the table up again then
 * because it may be gone by the end of the wait.
 */
#include "table/ButtonBacktoLobby.h"
#include "engine/Scene.h"
#include "net/TcpWeb.h"
#include "table/TableRequests.h"
#include "table/DialogGame.h"

void ButtonBacktoLobby::OnClick() {
    auto* table = DialogGame::reference;
    if (!table || table->IsRotating) return;
    Engine::Sequences().Start(GetNode(), "ButtonBacktoLobby").Wait(DialogGame::RequestDelay).Do([] {
        auto* t = DialogGame::reference;
        if (t) TableRequests(GameLink()).SendRequestBackToLobby(t->RoomID, t->RoomLevel);
    });
}
