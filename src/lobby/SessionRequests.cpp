/*
 * Sends the account requests over the game-server link, each inside a Net::Guard callback that
 * carries a label. Account text goes through TcpWeb::FieldText before it is joined with "#"
 * separators.
 */
#include "lobby/SessionRequests.h"
#include "core/GameManager.h"
#include "net/Guard.h"
#include "net/TcpWeb.h"

#include <string>

void SessionRequests::SendUserInfo2() {
    Net::Guard("SendUserInfo2()", [&] { mLink.SendStringTCP("USERINFO2#"); });
}

void SessionRequests::SendLinkID() {
    Net::Guard("HandleLinKID()", [&] {
        const auto& gm = TheGame();
        mLink.SendStringTCP("LINKID#" + TcpWeb::FieldText(gm.FacebookID) + "#" +
                            TcpWeb::FieldText(gm.FacebookName) + "#" + TcpWeb::FieldText(gm.IDGame) + "#" +
                            TcpWeb::FieldText(gm.PassWordGame) + "#");
        mLink.ResetCounters();
    });
}
