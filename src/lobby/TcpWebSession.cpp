/*
 * Handles the game server's session commands: sign-in, the player's profile, the return to a room
 * and the ways a session ends. Incoming fields are read through Net::Fields and stored in
 * GameManager and in the link's address fields, from which the dialogs are then filled. No handler
 * catches anything: a missing field or bad number throws up to the guard in RouteTable::Dispatch,
 * and whatever was stored before it stays stored, so the order of statements matters. Commands
 * that end a session go through GameManager::EndSession and differ only in the options they pass.
 */
#include "advert/DialogAds.h"
#include "core/DialogDocument.h"
#include "core/DialogServerShutdown.h"
#include "core/GameManager.h"
#include "lobby/DialogFreeMoney.h"
#include "lobby/DialogLogoGame.h"
#include "lobby/DialogRoom.h"
#include "lobby/DialogTopBar.h"
#include "lobby/GameFacebook.h"
#include "net/Fields.h"
#include "net/Guard.h"
#include "net/ProfileRecord.h"
#include "net/TcpWeb.h"
#include "platform/Log.h"
#include "lobby/DialogProfile.h"
#include "seat/PanelMoney.h"
#include "store/DialogShop.h"
#include "table/DialogGame.h"

#include <string>

// Sign-in, profile and account commands.

void TcpWeb::HandleGMResult(const std::string& msg) {
    // Keeps the whole message, command word included, until Disconnect or CloseLinkAfterSending
    // clears it.
    loghack = msg;
}

namespace {} // namespace

void TcpWeb::HandleLogin(const std::string&) {
    const auto& gm = *GameManager::reference;
    // The id and name go through FieldText because a "#" inside them would shift the fields after
    // it; GameVersion is sent as it stands.
    SendStringTCP("LOGIN#" + FieldText(gm.FacebookID) + "#" + FieldText(gm.FacebookName) + "#" +
                  gm.GameVersion + "#");
    ResetCounters();
}

void TcpWeb::HandleReconnect(const std::string&) {
    // The sign-in screen can count as showing while its panel is already off, because
    // HandleUserInfo switches off just the panel when it returns to a room.
    if (Screens::Showing(DialogLogoGame::reference)) DialogLogoGame::reference->Hide();
}

void TcpWeb::HandleOldVersion(const std::string&) {
    if (auto* logo = DialogLogoGame::reference; logo && logo->PanelError) logo->PanelError->SetActive(true);
}

void TcpWeb::HandleUserInfo(const std::string& msg) {
    Net::Fields f(msg);
    auto& gm = *GameManager::reference;

    gm.ID = f.Str(1);
    // The profile takes fields 4 to 11. Parse reads all eight before ApplyTo runs, so a bad number
    // leaves the old profile whole, although the ID above has already changed.
    ProfileRecord::Parse(f, 4).ApplyTo(gm);
    gm.RoomID = f.Int(19);
    gm.RoomClass = f.Int(20);
    Platform::Log::Write("RoomID : " + std::to_string(gm.RoomID));
    Platform::Log::Write("RoomClass : " + std::to_string(gm.RoomClass));

    // Server n's address is in field 20 + n: server 1 comes from field 21 and server 7 from field
    // 27.
    for (int n = 1; n <= 7; ++n)
        UrlGameServer(n) = f.Str(20 + static_cast<size_t>(n));
    if (f.Count() >= 30)
        for (int n = 8; n <= GameServerCount; ++n)
            UrlGameServer(n) = f.Str(20 + static_cast<size_t>(n));

    if (f.Count() >= 34) {
        URLAds = f.Str(32);
        URLBGLobby = f.Str(33);
        URLBGRoom = f.Str(34);
        URLBGAngpao = f.Str(35);
        URLBGGameroom = f.Str(36);
        URLBGBack = f.Str(37);
        URLBGProfile = f.Str(38);
        URLBGRank = f.Str(39);
        URLBGShop = f.Str(40);
        URLDealer = f.Str(41);
        // The addresses are stored in the link first, so they are kept even when there is no
        // DialogAds to show them.
        if (auto* ads = DialogAds::reference) {
            ads->Show(URLAds);
            ads->ShowBGLobby(URLBGLobby);
            ads->ShowBGEXRoom(URLBGRoom);
            ads->ShowBGAngPao(URLBGAngpao);
            ads->ShowBGGameroom(URLBGGameroom);
            ads->ShowBGBack(URLBGBack);
            ads->ShowBGProfile(URLBGProfile);
            ads->ShowBGRank(URLBGRank);
            ads->ShowBGShop(URLBGShop);
            ads->ShowDealer(URLDealer);
        }
    }

    // A 1 here shows the shutdown dialog and skips the return to a room and the free chips; the
    // profile and addresses above are already in place.
    if (f.Int(15) == 1) {
        if (DialogServerShutdown::reference) DialogServerShutdown::reference->Show();
        return;
    }

    // A RoomID of -1 means there is no room to return to, so the sign-in screen can go at once.
    if (gm.RoomID == -1) {
        if (DialogLogoGame::reference) DialogLogoGame::reference->Hide();
    } else {
        // Back to the room the player is still in: the sign-in screen stays
        // marked as showing until the game server's full state arrives.
        if (auto* logo = DialogLogoGame::reference; logo && logo->Panel) logo->Panel->SetActive(false);
        // RoomClass 4 gives server 4, whose address was just read from field 24. Class 2 gives 0
        // and no move is made. ConnectToGameServer catches its own failures, so the free chips
        // below are still handled.
        if (const int server = GameServerOfClass(gm.RoomClass); server != 0)
            ConnectToGameServer(UrlGameServer(server));
    }

    const int32_t freeChips = f.Int(18);
    if (freeChips > 0 && DialogFreeMoney::reference) {
        DialogFreeMoney::reference->Show();
        if (DialogFreeMoney::reference->Label1)
            DialogFreeMoney::reference->Label1->SetText(DialogGame::ConvertMoney(freeChips));
    }
}

void TcpWeb::HandleUserInfo2(const std::string& msg) {
    Net::Fields f(msg);
    auto& gm = *GameManager::reference;
    ProfileRecord::Parse(f, 1).ApplyTo(gm);
    if (DialogProfile::reference) DialogProfile::reference->UpdateUserInfo2();
}

void TcpWeb::HandleDisconnect(const std::string&) {
    // The server ends the connection itself once it has the answer.
    SendStringTCP("DISCONNECT#");
    // The answer is sent before the session ends, and CloseGameLink is false so that the closing
    // is left to the server.
    ResetCounters();
    GameManager::reference->EndSession({.Name = "Disconnect", .CloseGameLink = false, .SignOut = false});
}

void TcpWeb::HandleUserForceDisconnect(const std::string&) {
    // Options not named here take the defaults of EndSession's argument type.
    GameManager::reference->EndSession({.Name = "UserForceDisconnect"});
}

void TcpWeb::HandleUserActivating(const std::string&) {
    GameManager::reference->EndSession(
        {.Name = "UserActivating", .SignOut = false, .Notice = SessionNotice::UserActivating});
}

void TcpWeb::HandleServerFull(const std::string&) {
    GameManager::reference->EndSession(
        {.Name = "ServerFull", .SignOut = false, .Notice = SessionNotice::ServerFull});
}

void TcpWeb::HandleServerShutdown(const std::string&) {
    // Only the dialog appears; this handler changes neither the link nor the session.
    if (DialogServerShutdown::reference) DialogServerShutdown::reference->Show();
}

// Recognised; they have no effect.
void TcpWeb::HandleServerClose(const std::string&) {}
void TcpWeb::HandleServerClose11(const std::string&) {}

void TcpWeb::HandleGameError(const std::string& msg) {
    Net::Fields f(msg);
    // Other error codes are ignored, but a message without field 1 throws.
    if (f.View(1) != "MINIMUMCHIP") return;
    auto* table = DialogGame::reference;
    if (!table || !table->PanelMoneyError) return;
    table->PanelMoneyError->SetActive(true);
    if (auto* hide = table->PanelMoneyError->GetComponent<PanelMoney>()) hide->StartHide();
}
