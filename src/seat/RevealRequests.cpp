/*
 * Builds the two card reveal requests as one line of text each and sends them over the link, with
 * the send run inside Net::Guard.
 */
#include "seat/RevealRequests.h"
#include "net/Guard.h"
#include "net/TcpWeb.h"

#include <string>

namespace {

// The last field ends in "#" too: ROOMOPENDECK with room 12, level 3 and position 4 gives
// "ROOMOPENDECK#12#3#4#".
std::string SeatRequest(const char* word, int32_t roomid, int32_t roomlevel, int32_t position) {
    return std::string(word) + "#" + std::to_string(roomid) + "#" + std::to_string(roomlevel) + "#" +
           std::to_string(position) + "#";
}

} // namespace

void RevealRequests::SendOpenDeck(int32_t roomid, int32_t roomlevel, int32_t position) {
    Net::Guard("SendOpenDeck()",
               [&] { mLink.SendStringTCP(SeatRequest("ROOMOPENDECK", roomid, roomlevel, position)); });
}

void RevealRequests::SendShow1Deck(int32_t roomid, int32_t roomlevel, int32_t position) {
    Net::Guard("SendShow1Deck()",
               [&] { mLink.SendStringTCP(SeatRequest("ROOMSHOW1DECK", roomid, roomlevel, position)); });
}
