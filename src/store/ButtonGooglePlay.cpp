/*
 * Passes a pack button's click to the web service, or drops it without notice.
 */
#include "store/ButtonGooglePlay.h"
#include "core/GameManager.h"
#include "webservice/WebService.h"

void ButtonGooglePlay::OnClick() {
    if (!GameManager::reference || GameManager::reference->GooglePlayEnable == 0) return;
    if (WebService::reference) WebService::reference->SendGooglePlayCanBuy(Type);
}
