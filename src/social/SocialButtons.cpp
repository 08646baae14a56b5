/*
 * Turns presses around the table into palette changes and requests. The openers work for a seated
 * player and hide the other palette first; the buttons inside a palette send their ID with the
 * table's room and the player's seat, then close it. Palettes and table are looked up at the
 * press, and a null one is passed over.
 */
#include "social/SocialButtons.h"
#include "core/GameManager.h"
#include "core/GameSound.h"
#include "net/TcpWeb.h"
#include "platform/Log.h"
#include "seat/SeatTable.h"
#include "social/PanelEmotion.h"
#include "social/PanelGameChat.h"
#include "social/PanelTicker.h"
#include "social/SocialRequests.h"

void ButtonChat::OnClick() {
    if (!Label) return;
    PanelGameChat::SendTyped(Label->Text());
    Label->SetText("");
}

void ButtonEmotion::OnClick() {
    // Here -1 means no seat; returning before the sound makes such a press silent.
    if (TheGame().MyPlayerID == -1) return;
    Sound().PlaySoundButton();
    // The two palettes share their place over the table.
    if (PanelTicker::reference) PanelTicker::reference->Hide();
    if (PanelEmotion::reference) PanelEmotion::reference->Show();
}

void ButtonHide::OnClick() {
    if (PanelEmotion::reference) PanelEmotion::reference->Hide();
}

void ButtonHideDgTicker::OnClick() {
    if (PanelTicker::reference) PanelTicker::reference->Hide();
}

void ButtonIconEmotion::OnClick() {
    auto* palette = PanelEmotion::reference;
    // A pick counts only while its palette shows.
    if (!palette || !palette->IsShowing) return;
    const auto* table = SeatTable::Current();
    if (table)
        SocialRequests(GameLink()).SendIconEmotion(table->RoomID, table->RoomLevel, TheGame().MyPlayerID, ID);
    palette->Hide();
}

void ButtonTicker::OnClick() {
    Platform::Log::Write("Click");
    auto* palette = PanelTicker::reference;
    if (!palette || !palette->IsShowing) return;
    const auto* table = SeatTable::Current();
    if (table)
        SocialRequests(GameLink()).SendIconTicker(table->RoomID, table->RoomLevel, TheGame().MyPlayerID, ID);
    // The palette closes even when SendIconTicker drops the request because its wait is not over.
    palette->Hide();
}

void ButtonTicker2::OnClick() {
    if (TheGame().MyPlayerID == -1) return;
    Sound().PlaySoundButton();
    // The two palettes share their place over the table.
    if (PanelEmotion::reference) PanelEmotion::reference->Hide();
    if (PanelTicker::reference) PanelTicker::reference->Show();
}
