/*
 * Turns presses on the store buttons into a web-service request, a game-server message or a top-up
 * sequence, each button keeping only the checks its own route needs.
 */
#include "store/StoreButtons.h"
#include "core/GameManager.h"
#include "engine/Scene.h"
#include "net/TcpWeb.h"
#include "store/StoreFlagRequests.h"
#include "store/StoreRequests.h"
#include "store/TopUp.h"
#include "webservice/WebService.h"

void ButtonAppStore::OnClick() {
    auto* gm = GameManager::reference;
    if (!gm || !gm->AppStoreReady) return;
    const float now = static_cast<float>(Engine::Now());
    // A refused click does not move the stored time: after one taken at 10 s, a click at 12 s is
    // dropped and one at 13 s is taken.
    if (now - gm->AppStoreClickTime < 3.f) return;
    gm->AppStoreClickTime = now;
}

void ButtonGooglePlay::OnClick() {
    if (!GameManager::reference || TheGame().GooglePlayEnable == 0) return;
    // This only asks; the purchase starts when HandleGooglePlayCanBuy receives a positive answer.
    StoreFlagRequests(WebLink()).SendGooglePlayCanBuy(Type);
}

void ButtonMOL::OnClick() {
    TopUp::Start(GetNode(), TopUpChannel::MOL, TopUpFrom::ChannelButtons);
}

void ButtonOne2Call::OnClick() {
    TopUp::Start(GetNode(), TopUpChannel::One2Call, TopUpFrom::ChannelButtons);
}

void ButtonSMS::OnClick() {
    if (InputSMS) StoreRequests(GameLink()).SendSMS(InputSMS->Text());
}

void ButtonTrueMoney::OnClick() {
    TopUp::Start(GetNode(), TopUpChannel::TrueMoney, TopUpFrom::ChannelButtons);
}

void ButtonZest::OnClick() {
    TopUp::Start(GetNode(), TopUpChannel::Zest, TopUpFrom::ChannelButtons);
}
