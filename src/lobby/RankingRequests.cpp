/*
 * Sends the two ranking requests, each a bare command without arguments.
 */
#include "lobby/RankingRequests.h"
#include "webservice/WebService.h"

void RankingRequests::GetTopMoney() {
    mLink.SendStringTCP("TOPMONEY#");
}

void RankingRequests::GetTopLevel() {
    mLink.SendStringTCP("TOPLEVEL#");
}
