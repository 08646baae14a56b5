#include "lobby/SessionHandlers.h"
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
#include "platform/WebSocketUrl.h"
#include "lobby/DialogProfile.h"
#include "seat/PanelMoney.h"
#include "store/DialogShop.h"
#include "table/DialogGame.h"

#include <string>

// Sign-in, profile and account commands.

void SessionHandlers::HandleGMResult(const std::string& msg) {
    mLink.loghack = msg;
}

namespace {} // namespace

void SessionHandlers::HandleLogin(const std::string&) {
    const auto& gm = TheGame();
    mLink.SendStringTCP("LOGIN#" + TcpWeb::FieldText(gm.FacebookID) + "#" +
                        TcpWeb::FieldText(gm.FacebookName) + "#" + gm.GameVersion + "#");
    mLink.ResetCounters();
}

void SessionHandlers::HandleReconnect(const std::string&) {
    if (Screens::Showing(DialogLogoGame::reference)) DialogLogoGame::reference->Hide();
}

void SessionHandlers::HandleOldVersion(const std::string&) {
    if (auto* logo = DialogLogoGame::reference; logo && logo->PanelError) logo->PanelError->SetActive(true);
}

void SessionHandlers::HandleUserInfo(const std::string& msg) {
    Net::Fields f(msg);
    auto& gm = TheGame();

    gm.ID = f.Str(1);
    ProfileRecord::Parse(f, 4).ApplyTo(gm);
    gm.RoomID = f.Int(19);
    gm.RoomClass = f.Int(20);
    Platform::Log::Write("RoomID : " + std::to_string(gm.RoomID));
    Platform::Log::Write("RoomClass : " + std::to_string(gm.RoomClass));

    for (int n = 1; n <= 7; ++n)
        mLink.UrlGameServer(n) = f.Str(20 + static_cast<size_t>(n));
    if (f.Count() >= 30)
        for (int n = 8; n <= TcpWeb::GameServerCount; ++n)
            mLink.UrlGameServer(n) = f.Str(20 + static_cast<size_t>(n));

    if (f.Count() >= 34) {
        mLink.URLAds = f.Str(32);
        mLink.URLBGLobby = f.Str(33);
        mLink.URLBGRoom = f.Str(34);
        mLink.URLBGAngpao = f.Str(35);
        mLink.URLBGGameroom = f.Str(36);
        mLink.URLBGBack = f.Str(37);
        mLink.URLBGProfile = f.Str(38);
        mLink.URLBGRank = f.Str(39);
        mLink.URLBGShop = f.Str(40);
        mLink.URLDealer = f.Str(41);
        if (auto* ads = DialogAds::reference) {
            ads->Show(mLink.URLAds);
            ads->ShowBGLobby(mLink.URLBGLobby);
            ads->ShowBGEXRoom(mLink.URLBGRoom);
            ads->ShowBGAngPao(mLink.URLBGAngpao);
            ads->ShowBGGameroom(mLink.URLBGGameroom);
            ads->ShowBGBack(mLink.URLBGBack);
            ads->ShowBGProfile(mLink.URLBGProfile);
            ads->ShowBGRank(mLink.URLBGRank);
            ads->ShowBGShop(mLink.URLBGShop);
            ads->ShowDealer(mLink.URLDealer);
        }
    }

    if (f.Int(15) == 1) {
        // The server is going down: the player is told on the sign-in screen,
        // from which a later sign-in starts afresh.
        Platform::Log::Write("HandleUserInfo() : the server is shutting down");
        TheGame().EndSession(
            {.Name = "ServerShutdown", .SignOut = false, .Notice = SessionNotice::ServerShutdown});
        return;
    }

    const int server = gm.RoomID == -1 ? 0 : TcpWeb::GameServerOfClass(gm.RoomClass);
    if (gm.RoomID != -1 && (server == 0 || !Platform::WebSocketUrl::Parse(mLink.UrlGameServer(server)))) {
        // A room on no server the client can reach (class 2 or outside 0 to
        // 11, or no usable address): the lobby's room list instead, and why.
        Platform::Log::Write("HandleUserInfo() : room " + std::to_string(gm.RoomID) + " of class " +
                             std::to_string(gm.RoomClass) + " cannot be reached; to the room list");
        gm.RoomID = -1;
        gm.RoomClass = -1; // the room list opens on the player's usual class
        if (DialogLogoGame::reference) DialogLogoGame::reference->Hide();
        if (DialogTopBar::reference) DialogTopBar::reference->SetActiveDialog(3);
        if (DialogRoom::reference) DialogRoom::reference->ShowRoomUnreachable();
    } else if (gm.RoomID == -1) {
        if (DialogLogoGame::reference) DialogLogoGame::reference->Hide();
    } else {
        // Back to the room the player is still in: the sign-in screen stays
        // marked as showing until the game server's full state arrives.
        if (auto* logo = DialogLogoGame::reference; logo && logo->Panel) logo->Panel->SetActive(false);
        mLink.ConnectToGameServer(mLink.UrlGameServer(server));
    }

    const int32_t freeChips = f.Int(18);
    if (freeChips > 0 && DialogFreeMoney::reference) {
        DialogFreeMoney::reference->Show();
        if (DialogFreeMoney::reference->Label1)
            DialogFreeMoney::reference->Label1->SetText(DialogGame::ConvertMoney(freeChips));
    }
}

void SessionHandlers::HandleUserInfo2(const std::string& msg) {
    Net::Fields f(msg);
    auto& gm = TheGame();
    ProfileRecord::Parse(f, 1).ApplyTo(gm);
    if (DialogProfile::reference) DialogProfile::reference->UpdateUserInfo2();
}

void SessionHandlers::HandleDisconnect(const std::string&) {
    // The answer goes out first; then the link is closed from this side, so
    // that a server that keeps the connection open does not hold the player
    // (a link still counted as open would refuse the next sign-in).
    mLink.SendStringTCP("DISCONNECT#");
    mLink.CloseLinkAfterSending();
    TheGame().EndSession({.Name = "Disconnect", .SignOut = false});
}

void SessionHandlers::HandleUserForceDisconnect(const std::string&) {
    TheGame().EndSession({.Name = "UserForceDisconnect"});
}

void SessionHandlers::HandleUserActivating(const std::string&) {
    TheGame().EndSession(
        {.Name = "UserActivating", .SignOut = false, .Notice = SessionNotice::UserActivating});
}

void SessionHandlers::HandleServerFull(const std::string&) {
    TheGame().EndSession({.Name = "ServerFull", .SignOut = false, .Notice = SessionNotice::ServerFull});
}

void SessionHandlers::HandleServerShutdown(const std::string&) {
    if (DialogServerShutdown::reference) DialogServerShutdown::reference->Show();
}

// Recognised; they have no effect.
void SessionHandlers::HandleServerClose(const std::string&) {}
void SessionHandlers::HandleServerClose11(const std::string&) {}

void SessionHandlers::HandleGameError(const std::string& msg) {
    Net::Fields f(msg);
    if (f.View(1) != "MINIMUMCHIP") return;
    auto* table = DialogGame::reference;
    if (!table || !table->PanelMoneyError) return;
    table->PanelMoneyError->SetActive(true);
    if (auto* hide = table->PanelMoneyError->GetComponent<PanelMoney>()) hide->StartHide();
}
