/*
 * Tap handlers for the sign-in screen, the lobby and its notices. They hold little state of their
 * own: most pass a request on to the game link, the web link, the device or a dialog found through
 * its static reference. Most sign-in buttons connect the game link directly with an id and a name,
 * while the Facebook one hands over to GameFacebook. Panels and inputs are optional and tested
 * before use, but several handlers use GameManager::reference unchecked and need it to exist.
 */
#include "lobby/LobbyButtons.h"
#include "core/DialogWaiting.h"
#include "core/GameManager.h"
#include "core/GameSound.h"
#include "engine/Input.h"
#include "engine/Scene.h"
#include "lobby/DialogProfile.h"
#include "lobby/DialogRanking.h"
#include "lobby/BonusRequests.h"
#include "lobby/DialogTopBar.h"
#include "lobby/GameFacebook.h"
#include "lobby/RankingRequests.h"
#include "net/TcpWeb.h"
#include "platform/Device.h"
#include "platform/Log.h"
#include "platform/PercentEncoding.h"
#include "platform/Services.h"
#include "platform/Settings.h"
#include "webservice/WebService.h"

void ButtonBonus::OnClick() {
    if (Panel) Panel->SetActive(true);
    if (!InputCode) return;
    // The field holds "0" selected, with the keyboard: the first key replaces it.
    InputCode->SetText("0");
    // Selecting must follow SetText, so that the selection covers the new "0".
    InputCode->SelectAll();
    Engine::Input::Focus(InputCode);
}

void ButtonCancelCode::OnClick() {
    if (Panel) Panel->SetActive(false);
}

void ButtonDisconnect::OnClick() {
    GameLink().Disconnect();
}

void ButtonDocument::OnClick() {
    if (DialogTopBar::reference) DialogTopBar::reference->SetActiveDialog(6);
}

void ButtonEnterCode::OnClick() {
    if (!InputCode) return;
    const std::string code = InputCode->Text();
    // "0" is what ButtonBonus puts in the field, so it counts as nothing typed.
    if (code.empty() || code == "0") return;
    BonusRequests(WebLink()).GetBonus(code);
    InputCode->SetText("0");
    if (Panel) Panel->SetActive(false);
}

void ButtonExit::OnClick() {
    GameLink().Disconnect();
    Platform::Services::Get().Device->Quit();
}

void ButtonFacebookOpen::OnClick() {
    // Without an identity the address would be just the site's front page.
    if (FacebookId.empty()) return;
    // One path segment: an identity cannot reach another page or query.
    Platform::Services::Get().Device->OpenUrl("https://www.facebook.com/" +
                                              Platform::PercentEncoding::PathSegment(FacebookId));
}

void ButtonHideRealName::OnChangeToggle() {
    DialogProfile::FlipHideRealName();
    Sound().PlaySoundPopup();
}

void ButtonLogin::OnClick() {
    Waiting().Show();
    // The identity is stored before connecting, so GameFacebook already holds it while the link is
    // being opened.
    if (GameFacebook::reference) {
        GameFacebook::reference->FacebookID = id;
        GameFacebook::reference->FacebookName = namefb;
    }
    GameLink().Connect(id, namefb);
}

// A missing input counts as an empty one. Both texts must be filled, and the id is checked first,
// so with both empty only the id is logged.
void ButtonLoginCustom::OnClick() {
    const std::string idText = id ? id->Text() : std::string();
    const std::string nameText = namefb ? namefb->Text() : std::string();
    if (idText.empty()) {
        Platform::Log::Write("ID is null");
        return;
    }
    if (nameText.empty()) {
        Platform::Log::Write("Name is null");
        return;
    }
    GameLink().Connect(idText, nameText);
}

void ButtonLoginFacebook::OnClick() {
    auto* gm = GameManager::reference;
    if (gm->IsLoginState != 0) return;
    // Set before the wait, so a second tap within the quarter second is ignored. Nothing here sets
    // it back to 0; until that happens elsewhere, further taps do nothing.
    gm->IsLoginState = 1;
    Engine::Sequences().Start(GetNode(), "ButtonLoginFacebookEvent").Wait(0.25).Do([] {
        Waiting().Show();
        if (GameFacebook::reference) GameFacebook::reference->Connect();
    });
}

// With the default Number the id is "AD100000001" and the name "Guest100000001". Both are stored
// in GameManager, not in GameFacebook as ButtonLogin does.
void ButtonLoginGuest::OnClick() {
    Waiting().Show();
    auto* gm = GameManager::reference;
    gm->FacebookID = "AD" + Number;
    gm->FacebookName = "Guest" + Number;
    GameLink().Connect(gm->FacebookID, gm->FacebookName);
}

void ButtonLoginTest::OnClick() {
    if (GameFacebook::reference) {
        GameFacebook::reference->FacebookID = id;
        GameFacebook::reference->FacebookName = namefb;
    }
    GameLink().Connect(id, namefb);
}

void ButtonServerFull::OnClick() {
    if (Panel) Panel->SetActive(false);
}

void ButtonServerInter::OnClick() {
    const auto& s = Platform::Settings::reference();
    // A ButtonType other than 0 or 1 opens nothing.
    if (ButtonType == 0)
        Platform::Services::Get().Device->OpenUrl(s.SiblingStoreURL0);
    else if (ButtonType == 1)
        Platform::Services::Get().Device->OpenUrl(s.SiblingStoreURL1);
}

void ButtonServerOffline::OnClick() {
    // The notice closes even when no fan page is configured.
    if (Panel) Panel->SetActive(false);
    const auto& url = Platform::Settings::reference().FanPageURL;
    if (!url.empty()) Platform::Services::Get().Device->OpenUrl(url);
}

void ButtonServerThai::OnClick() {
    Platform::Services::Get().Device->OpenUrl("market://details?id=com.brindle.harlowpine");
}

void ButtonShareFB::OnClick() {
    auto* gm = GameManager::reference;
    if (GameManager::IsGuest(gm->FacebookID)) return;
    const float now = static_cast<float>(Engine::Now());
    // Ignored taps do not restart the wait: after a share at 10 s, a tap at 14 s is dropped and
    // one at 15.1 s shares again. The time is kept in GameManager, so every such button shares one
    // limit.
    if (now - gm->ShareFBTimer <= 5.f) return;
    gm->ShareFBTimer = now;
    gm->ShareFB();
}

void ButtonTopBar::OnClick() {
    // Closing the panels and the shop are members' requests.
    if (GameManager::IsGuest(TheGame().FacebookID) && (Type == 4 || Type == 5)) return;
    if (DialogTopBar::reference) DialogTopBar::reference->SetActiveDialog(Type);
}

void ButtonTopRank::OnClick() {
    auto* ranking = DialogRanking::reference;
    if (!ranking) return;
    // The old rows go before the request, so one tab's players do not stand under the other tab's
    // highlight while the answer is awaited.
    ranking->RemoveRows();
    if (Type == DialogRanking::LevelTab) {
        ranking->SelectTab(DialogRanking::LevelTab, Tab1, Tab2);
        RankingRequests(WebLink()).GetTopLevel();
    } else if (Type == DialogRanking::ChipsTab) {
        ranking->SelectTab(DialogRanking::ChipsTab, Tab1, Tab2);
        RankingRequests(WebLink()).GetTopMoney();
    }
}

void ButtonUpdateVersion::OnClick() {
    if (Panel) Panel->SetActive(false);
    Waiting().Hide();
    auto* gm = GameManager::reference;
    // Without a GameManager the tap only closes the notice and the waiting indicator. Otherwise
    // EndSession gets the store page matching the edition, chosen by IsInter, together with the
    // order to quit.
    if (!gm) return;
    gm->EndSession({.Name = "UpdateVersion",
                    .OpenUrl = gm->IsInter ? "market://details?id=com.brindle.harlowpinewide"
                                           : "market://details?id=com.brindle.harlowpine",
                    .Quit = true});
}
