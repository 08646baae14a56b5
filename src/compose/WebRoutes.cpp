/*
 * Copies a constant table of reply words, handlers and failure tags into the WebService link,
 * which Game::Build does before the start-up.
 */
#include "compose/WebRoutes.h"
#include "webservice/WebService.h"

namespace Game {

namespace {

// Has no policy field, since each route here is added with Record.
struct Entry {
    const char* Word;
    Net::RouteTable<WebService>::Handler Fn;
    const char* Tag;
};

// "GOOGLEPLAYBUY" is also a word of the game link, where it runs a different handler; the two
// tables are independent.
const Entry kRoutes[] = {
    {"PING", &WebService::HandlePing, "HandlePing()"},
    {"OPENBONUS", &WebService::HandleOpenBonus, "HandleOpenBonus()"},
    {"WEBSERVICE-TOPLEVEL", &WebService::HandleTopLevel, "HandleTopLevel()"},
    {"WEBSERVICE-TOPMONEY", &WebService::HandleTopMoney, "HandleTopMoney()"},
    {"GOOGLEPLAY", &WebService::HandleGooglePlay, "HandleGooglePlay()"},
    {"APPSTORE", &WebService::HandleAppStore, "HandleAppStore()"},
    {"WEBSERVICE-BONUS", &WebService::HandleBonus, "HandleBonus()"},
    {"GOOGLEPLAYCANBUY", &WebService::HandleGooglePlayCanBuy, "HandleGooglePlayCanBuy()"},
    {"GOOGLEPLAYBUY", &WebService::HandleGooglePlayBuy, "HandleGooglePlayBuy()"},
};

} // namespace

void WireWebRoutes(WebService& link) {
    for (const Entry& e : kRoutes)
        link.Routes.Add(e.Word, e.Fn, e.Tag, Net::OnFailure::Record);
}

} // namespace Game
