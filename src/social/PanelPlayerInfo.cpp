/*
 * Fills a dialog with another player's details and decides whether the viewer may send gifts from
 * it. Build lays out the labels, the picture and the gift row; SetValue then opens the panel,
 * writes the values and starts the picture load. Two identities are in play: the player shown,
 * kept in LabelID and FacebookIDTarget, and the local player in GameManager, whose guest status
 * controls the gifts.
 */
#include "social/PanelPlayerInfo.h"
#include "core/GameManager.h"
#include "core/Money.h"
#include "core/Ui.h"
#include "seat/PictureLoader.h"
#include "social/ButtonItem.h"

PanelPlayerInfo* PanelPlayerInfo::reference = nullptr;

std::string PanelPlayerInfo::ConvertMoney(int64_t v) {
    return FormatMoney(v, MoneyFormat::Scaled);
}

void PanelPlayerInfo::Build() {
    auto* shade = Ui::Shade(Panel, 0.45f);
    (void)shade;
    auto* box = Ui::DialogBox(Panel, Ui::Tr("PlayerInfo"), {640, 360});
    Ui::Button(box, "ButtonClose", "icon/close", "", {290, 150}, {52, 52}, [this] { Hide(); });
    Picture = Ui::Panel(box, "Picture", "avatar/placeholder", {-170, -10}, {170, 170});
    // Half of the 170 side gives a full circle, so a new picture size needs a new radius.
    Picture->SetRadius(85); // round, inside its frame
    Ui::Panel(box, "Frame", "seat/frame", {-170, -10}, {186, 186});
    LabelName =
        Ui::Text(box, "LabelName", "", {90, 70}, {340, 40}, 28, Engine::Color::White(), Engine::Align::Left);
    LabelName->SetBold(true);
    LabelID = Ui::Text(box, "LabelID", "", {90, 30}, {340, 28}, 18, Engine::Color(1, 1, 1, 0.6f),
                       Engine::Align::Left);
    Ui::Text(box, "LabelLevelCaption", Ui::Tr("Level"), {0, -20}, {160, 30}, 20, Engine::Color(1, 1, 1, 0.7f),
             Engine::Align::Left);
    LabelLevel = Ui::Text(box, "LabelLevel", "", {170, -20}, {160, 30}, 22, Engine::Color::White(),
                          Engine::Align::Right);
    Ui::Panel(box, "Coin", "icon/coin", {18, -70}, {34, 34});
    LabelMoney = Ui::Text(box, "LabelMoney", "", {170, -70}, {220, 36}, 28, Engine::Color::Rgb(0xffd75e),
                          Engine::Align::Right);
    // The gifts that go to the player shown; a guest, who may not send them,
    // reads why in their place.
    ButtonItem::BuildRow(box);
    LabelGuestGifts = Ui::Text(box, "LabelGuestGifts", Ui::Tr("PlayerInfoGuestGifts"), {0, -134}, {560, 40},
                               20, Engine::Color(1, 1, 1, 0.75f));
    // Hidden until SetValue finds that the local player is a guest.
    LabelGuestGifts->SetActive(false);
}

void PanelPlayerInfo::Show() {
    Panel->SetActive(true);
    IsShowing = true;
}

void PanelPlayerInfo::Hide() {
    Panel->SetActive(false);
    IsShowing = false;
}

void PanelPlayerInfo::SetValue(const std::string& fbid, const std::string& fbname, int32_t level,
                               int64_t money) {
    Show();
    // Resets the picture first, so that the player shown before does not remain when no load
    // follows.
    Picture->SetTexture(PictureUnknown);
    LabelID->SetText(fbid);
    LabelName->SetText(fbname);
    LabelMoney->SetText(ConvertMoney(money));
    LabelLevel->SetText(std::to_string(level));
    FacebookIDTarget = fbid;
    // This asks about the local player, not fbid. Without a GameManager the answer is no, and the
    // gifts show.
    const bool guest = GameManager::reference && GameManager::IsGuest(TheGame().FacebookID);
    // The row is looked up by path; if the node names stop matching, the switch is silently
    // skipped.
    if (auto* gifts = Panel->Find("Box/GiftRow")) gifts->SetActive(!guest);
    if (LabelGuestGifts) LabelGuestGifts->SetActive(guest);
    // LoadPicture takes the address from LabelID, so the label must be set before this call.
    if (!GameManager::IsGuest(fbid)) LoadPicture();
}

void PanelPlayerInfo::LoadPicture() {
    const auto& gm = TheGame();
    if (gm.IsGameServerTest || gm.IsWebServerTest) return;
    // A guest playing here loads pictures only when IsPictureFromURL is set.
    if (GameManager::IsGuest(gm.FacebookID) && !gm.IsPictureFromURL) {
        Picture->SetTexture(PictureUnknown);
        return;
    }
    PictureLoader::LoadPictureWWW(
        Panel, Picture, PictureLoader::PictureAddress(LabelID->Text(), PictureLoader::PictureSize::Large));
}
