/*
 * Passes a pack button's click to the web service, checking GooglePlayEnable afresh each time.
 */
#include "store/ButtonGooglePlay.h"
#include "core/GameManager.h"
#include "webservice/WebService.h"
#include "store/StoreFlagRequests.h"

void ButtonGooglePlay::OnClick() {
    if (!GameManager::reference || TheGame().GooglePlayEnable == 0) return;
    StoreFlagRequests(WebLink()).SendGooglePlayCanBuy(Type);
}
