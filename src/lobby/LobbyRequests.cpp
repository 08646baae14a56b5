#include "lobby/LobbyRequests.h"
#include "core/GameManager.h"
#include "lobby/DialogRoom.h"
#include "net/Guard.h"
#include "net/TcpWeb.h"
#include "platform/Log.h"
#include "platform/Services.h"

#include <string>

void LobbyRequests::SendRoomList(int32_t roomlevel) {
    // Without a link there is no server to choose, and the choice is not kept.
    if (mLink.IsIdle()) return;
    Net::Guard("SendRoomList()", [&] {
        auto& gm = TheGame();
        gm.RoomID = -1;
        gm.RoomClass = roomlevel;
        if (DialogRoom::reference) DialogRoom::reference->SetRoomClassMarker(roomlevel);
        const int server = TcpWeb::GameServerOfClass(roomlevel);
        if (server == 0) return;
        if (gm.ServerID == server) {
            mLink.SendStringTCP("ROOMLIST#" + std::to_string(roomlevel) + "#");
            return;
        }
        mLink.ConnectToGameServer(mLink.UrlGameServer(server));
        Platform::Log::Write("Connect to URL_GAMESERVER" + std::to_string(server));
    });
}

void LobbyRequests::SendRoomJoint(int32_t roomid, int32_t roomlevel) {
    Net::Guard("SendRoomJoint()", [&] {
        // The real name is shown only when the player has chosen so (stored
        // 0); before the setting exists it counts as hidden.
        const auto* prefs = Platform::Services::Get().Prefs.get();
        const bool showName = prefs && prefs->GetInt("HideRealName", 1) == 0;
        mLink.SendStringTCP("ROOMJOIN#" + std::to_string(roomid) + "#" + std::to_string(roomlevel) + "#" +
                            (showName ? "0#" : "1#"));
    });
}

void LobbyRequests::SendInviteFriend(const std::string& uid) {
    // The id is one field: a "#" in it must not add fields of its own.
    Net::Guard("SendInviteFriend()",
               [&] { mLink.SendStringTCP("INVITEFRIEND#" + TcpWeb::FieldText(uid) + "#"); });
}
