/*
 * Runs the chooser's countdown and sends the game type, either the player's pick or the timeout's.
 * Show sets State to 1 and starts a sequence that calls Step until State is no longer 1. Both ways
 * of answering end in Send, which does nothing without a table.
 */
#include "table/PanelGameTypeSelect.h"
#include "core/GameManager.h"
#include "engine/Scene.h"
#include "net/TcpWeb.h"
#include "table/TableRequests.h"
#include "platform/Log.h"
#include "table/DialogGame.h"

#include <string>

PanelGameTypeSelect* PanelGameTypeSelect::reference = nullptr;

namespace {
const char* const kCountdown = "GameTypeCountdown";
}

PanelGameTypeSelect::PanelGameTypeSelect() {
    reference = this;
}

PanelGameTypeSelect::~PanelGameTypeSelect() {
    if (reference == this) reference = nullptr;
}

void PanelGameTypeSelect::Start() {
    Show();
}

void PanelGameTypeSelect::Show() {
    if (Panel) Panel->SetActive(true);
    Count = CountFrom;
    State = 1;
    Timer = static_cast<float>(Engine::Now());
    if (LabelTimer) LabelTimer->SetText(std::to_string(Count));
    // One countdown at a time: a second Show starts it again from ten.
    Engine::Sequences().Stop(GetNode(), kCountdown);
    Engine::Sequences().Start(GetNode(), kCountdown).Until([this] {
        Step();
        return State != 1;
    });
}

void PanelGameTypeSelect::Step() {
    if (State != 1) return;
    // Closed by the server's result, the table's reset or leaving the table:
    // the choice is no longer asked for, so nothing is sent on timeout.
    if (!GetNode()->ActiveInHierarchy()) {
        StopCountdown();
        return;
    }
    const float now = static_cast<float>(Engine::Now());
    // At most one is taken off per call and Timer restarts from now, so a long stall delays the
    // countdown instead of skipping numbers. From 10 it takes ten such steps, each just over a
    // second, to reach the timeout.
    if (!(now - Timer > 1.0f)) return;
    Timer = now;
    --Count;
    Platform::Log::Write(std::to_string(Count));
    if (LabelTimer) LabelTimer->SetText(std::to_string(Count));
    if (Count > 0) return;
    State = 0;
    Timer = now;
    if (Panel) Panel->SetActive(false);
    Send(TimeoutType);
}

void PanelGameTypeSelect::StopCountdown() {
    Count = 0;
    State = 0;
    Timer = static_cast<float>(Engine::Now());
}

void PanelGameTypeSelect::Choose(int32_t gametype) {
    // State must leave 1 here, or the running countdown could later send the timeout type as a
    // second answer.
    StopCountdown();
    if (auto* table = DialogGame::reference) {
        table->PanelGameType->SetActive(false);
        table->PanelGameTypeWaiting->SetActive(false);
    }
    Send(gametype);
}

void PanelGameTypeSelect::Send(int32_t gametype) {
    auto* table = DialogGame::reference;
    if (!table) return;
    TableRequests(GameLink()).SendGameType(table->RoomID, table->RoomLevel, TheGame().MyPlayerID, gametype);
}
