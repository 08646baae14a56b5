/*
 * Each button passes its own name and an address to DialogAds::OpenPage, which opens only http and
 * https addresses, so an empty one is logged and opens nothing.
 */
#include "advert/AdvertButtons.h"
#include "advert/DialogAds.h"
#include "core/GameManager.h"
#include "platform/Log.h"
#include "platform/Settings.h"

void ButtonAds::OnClick() {
    DialogAds::OpenPage("ButtonAds", Platform::Settings::reference().FanPageURL);
}

void ButtonAds2::OnClick() {
    Platform::Log::Write("Click Ads2");
    DialogAds::OpenPage("ButtonAds2", GameManager::reference ? TheGame().Ads2URL : std::string());
}

void ButtonCarPromotion::OnClick() {
    DialogAds::OpenPage("ButtonCarPromotion", Platform::Settings::reference().CarPromotionURL);
}
