/*
 * Sends the session and GM requests and stores the answer to the GM ones, while the other incoming
 * commands have handlers with empty bodies. SendGMResult and SendGMInRoom test IsGM, clear loghack
 * and then send; HandleGMResult fills loghack when a message reaches it. SendReconnect and
 * HandleLinKID build their commands from the shared GameManager and reset the counters afterwards.
 */
#include "core/GameManager.h"
#include "net/Guard.h"
#include "net/TcpWeb.h"

#include <string>

// Sign-in, profile and account commands.

void TcpWeb::SendQuitGame() {
    Net::Guard("SendQuitGame()", [&] { SendStringTCP("QUITGAME#"); });
}

void TcpWeb::SendUserInfo2() {
    Net::Guard("SendUserInfo2()", [&] { SendStringTCP("USERINFO2#"); });
}

void TcpWeb::SendReconnect() {
    Net::Guard("SendReconnect()", [&] {
        const auto& gm = *GameManager::reference;
        SendStringTCP("RECONNECT#" + gm.FacebookID + "#" + gm.FacebookName + "#" + gm.GameVersion + "#");
        // Reached only when the send has not thrown, so a failed attempt keeps the counters.
        ResetCounters();
    });
}

void TcpWeb::HandleLinKID() {
    Net::Guard("HandleLinKID()", [&] {
        const auto& gm = *GameManager::reference;
        SendStringTCP("LINKID#" + gm.FacebookID + "#" + gm.FacebookName + "#" + gm.IDGame + "#" +
                      gm.PassWordGame + "#");
        ResetCounters();
    });
}

void TcpWeb::SendGMResult(int32_t roomid, int32_t roomlevel) {
    Net::Guard("SendGMResult()", [&] {
        // Leaves before loghack is cleared, so the last result stays readable when nothing is
        // sent.
        if (!GameManager::reference->IsGM) return;
        loghack.clear();
        SendStringTCP("GMRESULT#" + std::to_string(roomid) + "#" + std::to_string(roomlevel) + "#");
    });
}

void TcpWeb::SendGMInRoom(int32_t roomid, int32_t roomlevel, int32_t enable) {
    Net::Guard("SendGMInRoom()", [&] {
        if (!GameManager::reference->IsGM) return;
        loghack.clear();
        SendStringTCP("GMTOOLOK#" + std::to_string(roomid) + "#" + std::to_string(roomlevel) + "#" +
                      (enable != 0 ? "1#" : "0#"));
    });
}

// Replaces the whole text and does not append, so a second message overwrites the first.
void TcpWeb::HandleGMResult(const std::string& msg) {
    loghack = msg;
}

void TcpWeb::HandleLogin(const std::string&) {}
void TcpWeb::HandleReconnect(const std::string&) {}
void TcpWeb::HandleOldVersion(const std::string&) {}
void TcpWeb::HandleUserInfo(const std::string&) {}
void TcpWeb::HandleUserInfo2(const std::string&) {}
void TcpWeb::HandleUserAllInfo(const std::string&) {}
void TcpWeb::HandleDisconnect(const std::string&) {}
void TcpWeb::HandleUserForceDisconnect(const std::string&) {}
void TcpWeb::HandleUserActivating(const std::string&) {}
void TcpWeb::HandleServerFull(const std::string&) {}
void TcpWeb::HandleServerShutdown(const std::string&) {}

// Recognised; they have no effect.
void TcpWeb::HandleServerClose(const std::string&) {}
void TcpWeb::HandleServerClose11(const std::string&) {}

void TcpWeb::HandleGameError(const std::string&) {}
