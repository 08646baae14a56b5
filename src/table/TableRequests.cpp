/*
 * Builds the table's request lines and sends them over the link as text. Each line is a command
 * word, the room's two fields and then the request's own fields, with a "#" after every field
 * including the last. The methods keep no state and wait for no answer; the two game master
 * requests also check the player's role and touch the link's loghack.
 */
#include "table/TableRequests.h"
#include "core/GameManager.h"
#include "net/Guard.h"
#include "net/TcpWeb.h"

#include <string>

namespace {

// Room 12 of level 3 gives "12#3#". The closing "#" lets callers append the next field directly.
std::string RoomFields(int32_t roomid, int32_t roomlevel) {
    return std::to_string(roomid) + "#" + std::to_string(roomlevel) + "#";
}

} // namespace

void TableRequests::SendRequestSit(int32_t roomid, int32_t roomlevel) {
    Net::Guard("SendRequestSit()", [&] { mLink.SendStringTCP("SIT#" + RoomFields(roomid, roomlevel)); });
}

// The position is the first argument but the last field: position 4 in room 12, level 3 goes out
// as "SITPOSITION#12#3#4#".
void TableRequests::SendRequestSitPosition(int32_t position, int32_t roomid, int32_t roomlevel) {
    Net::Guard("SendRequestSitPosition()", [&] {
        mLink.SendStringTCP("SITPOSITION#" + RoomFields(roomid, roomlevel) + std::to_string(position) + "#");
    });
}

void TableRequests::SendRequestStand(int32_t roomid, int32_t roomlevel) {
    Net::Guard("SendRequestStand()", [&] { mLink.SendStringTCP("STAND#" + RoomFields(roomid, roomlevel)); });
}

void TableRequests::SendRequestBackToLobby(int32_t roomid, int32_t roomlevel) {
    Net::Guard("SendRequestBackToLobby()",
               [&] { mLink.SendStringTCP("BACKTOLOBBY#" + RoomFields(roomid, roomlevel)); });
}

void TableRequests::SendTurnAction(int32_t roomid, int32_t roomlevel, int32_t position,
                                   const std::string& substate, int64_t bet) {
    Net::Guard("SendTurnAction()", [&] {
        // The substate is the one field that arrives as text, so it alone passes through
        // FieldText; the others are numbers.
        mLink.SendStringTCP("ROOMTURNACTION#" + RoomFields(roomid, roomlevel) + std::to_string(position) +
                            "#" + TcpWeb::FieldText(substate) + "#" + std::to_string(bet) + "#");
    });
}

void TableRequests::SendRemainOne(int32_t roomid, int32_t roomlevel, int32_t position, bool isshow) {
    Net::Guard("SendRemainOne()", [&] {
        mLink.SendStringTCP("ROOMREMAINONE#" + RoomFields(roomid, roomlevel) + std::to_string(position) +
                            "#" + (isshow ? "True" : "False") + "#");
    });
}

void TableRequests::SendGameType(int32_t roomid, int32_t roomlevel, int32_t position, int32_t gametype) {
    Net::GuardLogOnly("", [&] {
        mLink.SendStringTCP("GAMETYPE#" + RoomFields(roomid, roomlevel) + std::to_string(position) + "#" +
                            std::to_string(gametype) + "#");
    });
}

void TableRequests::SendGMResult(int32_t roomid, int32_t roomlevel) {
    Net::Guard("SendGMResult()", [&] {
        // Leaves the lambda before the clear, so for other players loghack stays as it was and
        // nothing is sent.
        if (!TheGame().IsGM) return;
        // Cleared before sending, so that the clear cannot wipe out an answer to this request.
        mLink.loghack.clear();
        mLink.SendStringTCP("GMRESULT#" + RoomFields(roomid, roomlevel));
    });
}

void TableRequests::SendGMInRoom(int32_t roomid, int32_t roomlevel, int32_t enable) {
    Net::Guard("SendGMInRoom()", [&] {
        if (!TheGame().IsGM) return;
        mLink.loghack.clear();
        // Any nonzero enable is sent as 1.
        mLink.SendStringTCP("GMTOOLOK#" + RoomFields(roomid, roomlevel) + (enable != 0 ? "1#" : "0#"));
    });
}
