/*
 * Drops presses while IsRotating is set, and otherwise sends the stand request after the delay if
 * there is still a table then.
 */
#include "table/ButtonStand.h"
#include "engine/Scene.h"
#include "net/TcpWeb.h"
#include "table/TableRequests.h"
#include "table/DialogGame.h"

void ButtonStand::OnClick() {
    auto* table = DialogGame::reference;
    if (!table || table->IsRotating) return;
    Engine::Sequences().Start(GetNode(), "ButtonStand").Wait(DialogGame::RequestDelay).Do([] {
        auto* t = DialogGame::reference;
        if (t) TableRequests(GameLink()).SendRequestStand(t->RoomID, t->RoomLevel);
    });
}
