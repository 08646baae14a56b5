/*
 * Connects the web service's replies to their handlers. A constant table pairs each word with an
 * adapted handler method and a failure tag, and the wiring loop adds the rows to the link's route
 * table, which has to happen before replies are dispatched.
 */
#include "compose/WebRoutes.h"
#include "webservice/WebService.h"
#include "lobby/BonusHandlers.h"
#include "lobby/RankingHandlers.h"
#include "store/StoreFlagHandlers.h"
#include "webservice/WebPingHandlers.h"

namespace Game {

namespace {

// Has no policy field, because the loop below gives every row the same one.
struct WebEntry {
    const char* Word;
    Net::RouteTable<WebService>::Handler Fn;
    const char* Tag;
};

// GOOGLEPLAYBUY is a game-server word as well; here it reaches StoreFlagHandlers, since each link
// keeps its own table.
const WebEntry kWebRoutes[] = {
    {"PING", Net::Via<WebPingHandlers, WebService>(&WebPingHandlers::HandlePing), "HandlePing()"},
    {"OPENBONUS", Net::Via<BonusHandlers, WebService>(&BonusHandlers::HandleOpenBonus), "HandleOpenBonus()"},
    {"WEBSERVICE-TOPLEVEL", Net::Via<RankingHandlers, WebService>(&RankingHandlers::HandleTopLevel),
     "HandleTopLevel()"},
    {"WEBSERVICE-TOPMONEY", Net::Via<RankingHandlers, WebService>(&RankingHandlers::HandleTopMoney),
     "HandleTopMoney()"},
    {"GOOGLEPLAY", Net::Via<StoreFlagHandlers, WebService>(&StoreFlagHandlers::HandleGooglePlay),
     "HandleGooglePlay()"},
    {"APPSTORE", Net::Via<StoreFlagHandlers, WebService>(&StoreFlagHandlers::HandleAppStore),
     "HandleAppStore()"},
    {"WEBSERVICE-BONUS", Net::Via<BonusHandlers, WebService>(&BonusHandlers::HandleBonus), "HandleBonus()"},
    {"GOOGLEPLAYCANBUY", Net::Via<StoreFlagHandlers, WebService>(&StoreFlagHandlers::HandleGooglePlayCanBuy),
     "HandleGooglePlayCanBuy()"},
    {"GOOGLEPLAYBUY", Net::Via<StoreFlagHandlers, WebService>(&StoreFlagHandlers::HandleGooglePlayBuy),
     "HandleGooglePlayBuy()"},
};

} // namespace

void WireWebRoutes(WebService& link) {
    for (const WebEntry& e : kWebRoutes)
        link.Routes.Add(e.Word, e.Fn, e.Tag, Net::OnFailure::Record);
}

} // namespace Game
