/*
 * Draws the player's profile card from the values held in TheGame(), and copies id, name, money
 * and picture into nodes borrowed from the top bar. Build makes the card and picks up those
 * borrowed nodes. Show fills the card with what is already known, and OnOpened then asks the
 * server for newer figures; the two Update methods redraw from the same game state. The
 * name-hiding switch is separate: its value lives in the preference store, and the switch is only
 * ever drawn from there.
 */
#include "lobby/DialogProfile.h"
#include "core/GameManager.h"
#include "core/Money.h"
#include "core/Ui.h"
#include "engine/TextCut.h"
#include "lobby/DialogTopBar.h"
#include "lobby/GameFacebook.h"
#include "net/TcpWeb.h"
#include "lobby/SessionRequests.h"
#include "platform/Log.h"
#include "platform/PercentEncoding.h"
#include "platform/Services.h"
#include "core/GameSound.h"
#include "seat/PictureLoader.h"
#include "core/ScreenColors.h"

DialogProfile* DialogProfile::reference = nullptr;

namespace {

Platform::IPrefs& Prefs() {
    return *Platform::Services::Get().Prefs;
}

// The store has no "contains": a key is there when two different defaults
// read back the same value.
bool HasHideRealName() {
    auto& p = Prefs();
    // A stored 1 reads back as 1 both times, so the key is there; a missing key gives -1 and then
    // -2, which differ.
    return p.GetInt(DialogProfile::HideRealNameKey, -1) == p.GetInt(DialogProfile::HideRealNameKey, -2);
}

// The lobby summary has room for a short line; long names are cut.
std::string Short(const std::string& text, size_t limit) {
    // The limit counts bytes, not characters: at limit 12 a 12-byte name stays whole and a 13-byte
    // one is cut. The dots are added after the cut, so a shortened result can be longer than the
    // limit.
    if (text.size() <= limit) return text;
    return text.substr(0, Engine::TextCut::FitBytes(text, limit)) + "...";
}

// Returns the value label, which stays empty until a draw method fills it. Boxes are centred on
// their positions, so the caption covers x from -190 to 10 and the value from 20 to 220.
Engine::Label* Row(Engine::Node* parent, const std::string& name, const Ui::Caption& caption, float y) {
    Ui::Text(parent, name + "Caption", caption, {-90, y}, {200, 34}, 22, Engine::Color(1, 1, 1, 0.7f),
             Engine::Align::Left);
    // The value's box starts clear of its caption's.
    return Ui::Text(parent, name, "", {120, y}, {200, 34}, 24, Engine::Color::White(), Engine::Align::Right);
}

// A name on one line of the card: whole, or its first code points and "…".
std::string OneLineName(const std::string& name) {
    constexpr size_t kMax = 18;
    return Engine::TextCut::Shorten(name, kMax);
}

} // namespace

std::string DialogProfile::ConvertMoney(int64_t v) {
    return FormatMoney(v, MoneyFormat::Scaled);
}

void DialogProfile::Build() {
    Ui::Shade(Panel, 0.55f);
    auto* box = Ui::DialogBox(Panel, Ui::Tr("Profile"), {900, 520});
    Ui::Button(box, "ButtonClose", "icon/close", "", {420, 230}, {56, 56}, [this] { Hide(); });

    // Left: picture, name, id, level star.
    auto* left = box->Add<Engine::Node>("Card");
    left->SetLocalPosition({-230, -10});
    Ui::Fill(left, "Plate", Engine::Color(0, 0, 0, 0.3f), {0, 0}, {340, 400}, 18);
    Picture = Ui::Panel(left, "Picture", "avatar/placeholder", {0, 80}, {180, 180});
    Picture->SetRadius(90); // round, inside its frame
    Ui::Panel(left, "Frame", "seat/frame", {0, 80}, {196, 196});
    auto* star = Ui::Fill(left, "LevelStar", Engine::Color::Rgb(0x2f7de1), {75, 155}, {64, 40}, 20);
    LabelLevelStar = Ui::Text(star, "LabelLevelStar", "0", {0, 0}, {64, 40}, 22);
    LabelLevelStar->SetBold(true);
    LabelName = Ui::Text(left, "LabelName", "", {0, -40}, {320, 40}, 28);
    LabelName->SetBold(true);
    LabelID = Ui::Text(left, "LabelID", "", {0, -78}, {320, 28}, 18, Engine::Color(1, 1, 1, 0.6f));
    ButtonAngPoa = Ui::Button(left, "ButtonAngPoa", "envelope/red", "", {0, -150}, {70, 80});
    // Stays hidden until ShowLuckyDraw(true) turns it on.
    ButtonAngPoa->SetActive(false);

    // Right: money, level and the game counts.
    auto* right = box->Add<Engine::Node>("Stats");
    right->SetLocalPosition({190, 0});
    Ui::Fill(right, "Plate", Engine::Color(0, 0, 0, 0.3f), {0, -10}, {440, 400}, 18);
    Ui::Panel(right, "Coin", "icon/coin", {-170, 150}, {44, 44});
    LabelMoney = Ui::Text(right, "LabelMoney", "0", {20, 150}, {320, 50}, 36, ScreenColors::MoneyGold,
                          Engine::Align::Left);
    LabelMoney->SetBold(true);
    LabelLevel = Row(right, "LabelLevel", Ui::Tr("Level"), 80);
    LabelGamesCount = Row(right, "LabelGamesCount", Ui::Tr("GamesCount"), 30);
    LabelGamesWin = Row(right, "LabelGamesWin", Ui::Tr("GamesWin"), -20);
    LabelGamesLose = Row(right, "LabelGamesLose", Ui::Tr("GamesLose"), -70);
    Ui::Fill(right, "Rule", Engine::Color(1, 1, 1, 0.15f), {0, -110}, {400, 2});
    Ui::Text(right, "LabelHideRealName", Ui::Tr("HideRealName"), {-60, -155}, {300, 34}, 22,
             Engine::Color::White(), Engine::Align::Left);
    SpriteHideRealName = right->Add<Engine::Switch>("SpriteHideRealName");
    SpriteHideRealName->SetSize({90, 44});
    SpriteHideRealName->SetLocalPosition({150, -155});
    // The position the switch reports is ignored. OnChangeToggle flips the stored value and then
    // sets the switch from it, so the store decides what is shown.
    SpriteHideRealName->OnChanged = [this](bool) { OnChangeToggle(); };

    // The lobby copy lives in the top bar's player summary.
    if (auto* bar = DialogTopBar::reference) {
        // These nodes belong to the top bar, which has to exist with its labels made by the time
        // this runs, as the pointers are copied only here. Without a bar they stay null, which is
        // why each use of them is checked.
        LabelIDLobby = bar->LabelIDLobby;
        LabelNameLobby = bar->LabelNameLobby;
        LabelMoneyLobby = bar->LabelMoneyLobby;
        PictureLobby = bar->PictureLobby;
    }
}

// Creates the setting as 0 when it is missing. FlipHideRealName refuses to work without a stored
// key, so this has to run before the player can use the switch; Show and ShowProfileLobby both do
// so.
void DialogProfile::DrawSwitch() {
    bool on = false;
    if (HasHideRealName())
        on = Prefs().GetInt(HideRealNameKey, 0) != 0;
    else
        Prefs().SetInt(HideRealNameKey, 0);
    // Set without notifying, because a notification would reach OnChangeToggle and flip the
    // setting that is merely being drawn.
    if (SpriteHideRealName) SpriteHideRealName->SetOnWithoutNotify(on);
}

// Needs Build to have run, since the card's labels are used unchecked. The level goes to two
// places, the stats row and the star on the picture.
void DialogProfile::DrawCounts() {
    const auto& gm = TheGame();
    LabelMoney->SetText(ConvertMoney(gm.Money));
    LabelGamesCount->SetText(ConvertMoney(gm.GamesCount));
    LabelGamesWin->SetText(ConvertMoney(gm.GamesWin));
    LabelGamesLose->SetText(ConvertMoney(gm.GamesLose));
    LabelLevel->SetText(std::to_string(gm.Level));
    LabelLevelStar->SetText(std::to_string(gm.Level));
}

// The labels are filled before the base class shows the panel, so the card opens with current
// values instead of those of its last use.
void DialogProfile::Show() {
    const auto& gm = TheGame();
    LabelID->SetText(gm.FacebookID);
    DrawSwitch();
    LabelName->SetText(OneLineName(gm.FacebookName));
    DrawCounts();
    LobbyPanel::Show();
}

void DialogProfile::OnOpened() {
    SessionRequests(GameLink()).SendUserInfo2();
    LoadPicture();
}

// Fills both the card and the top bar's summary without showing the panel. The three game counts
// are left out here; Show draws them through DrawCounts.
void DialogProfile::ShowProfileLobby() {
    const auto& gm = TheGame();
    LabelID->SetText(gm.FacebookID);
    DrawSwitch();
    LabelName->SetText(OneLineName(gm.FacebookName));
    LabelMoney->SetText(ConvertMoney(gm.Money));
    if (LabelIDLobby) LabelIDLobby->SetText("ID : " + Short(gm.FacebookID, 24));
    if (LabelNameLobby) LabelNameLobby->SetText(Short(gm.FacebookName, 12));
    if (LabelMoneyLobby) LabelMoneyLobby->SetText(ConvertMoney(gm.Money));
    LabelLevel->SetText(std::to_string(gm.Level));
    LabelLevelStar->SetText(std::to_string(gm.Level));
    LoadPicture();
}

void DialogProfile::UpdateUserInfo2() {
    DrawCounts();
}

// Refreshes the top bar together with the card's figures and picture. The card's own id and name
// are not touched; Show sets them the next time it opens.
void DialogProfile::UpdateUserLobby() {
    const auto& gm = TheGame();
    DrawCounts();
    if (LabelIDLobby) LabelIDLobby->SetText("ID : " + Short(gm.FacebookID, 24));
    if (LabelNameLobby) LabelNameLobby->SetText(Short(gm.FacebookName, 12));
    if (LabelMoneyLobby) LabelMoneyLobby->SetText(ConvertMoney(gm.Money));
    LoadPicture();
}

void DialogProfile::SetBothPictures(const Engine::ImagePtr& texture) {
    if (Picture) Picture->SetTexture(texture);
    if (PictureLobby) PictureLobby->SetTexture(texture);
}

void DialogProfile::ResetPictures() {
    // No texture: the node draws its placeholder sprite.
    SetBothPictures(PictureUnknown);
}

// Tries the picture sources in a fixed order and stops at the first that applies: the picture
// address, the guest placeholder, then Facebook. With either test server in use nothing is loaded
// and the pictures stay as they are.
void DialogProfile::LoadPicture() {
    const auto& gm = TheGame();
    if (gm.IsGameServerTest || gm.IsWebServerTest) return;
    auto apply = [this](const Engine::ImagePtr& texture) { SetBothPictures(texture); };
    if (gm.IsPictureFromURL) {
        const std::string url =
            PictureLoader::PictureAddress(gm.FacebookID, PictureLoader::PictureSize::Large);
        Platform::Log::Write("LoadPicture " + Platform::Log::ServerText(url));
        PictureLoader::LoadPictureWWW(Panel, url, apply);
        return;
    }
    // Checked after the address branch, so a guest gets the placeholder only when pictures do not
    // come from an address.
    if (GameManager::IsGuest(gm.FacebookID)) {
        ResetPictures();
        return;
    }
    // The id comes from the Facebook object, not from the game state. If it is empty, or there is
    // no Facebook service, the pictures are left unchanged.
    const std::string id = GameFacebook::reference ? GameFacebook::reference->FacebookID : std::string();
    auto* fb = Platform::Services::Get().Facebook.get();
    if (id.empty() || !fb) return;
    fb->GraphGet("/" + Platform::PercentEncoding::PathSegment(id) + "?fields=picture.height(200).width(200)",
                 [node = Panel->weak_from_this(), apply](const Platform::FacebookGraphResult& r) {
                     // The answer can arrive after the screen is gone. The apply callback holds a
                     // bare this, so it may be used only once the weak pointer shows that Panel
                     // still exists. A failed answer changes nothing.
                     auto owner = node.lock();
                     if (!owner || !r.Ok) return;
                     PictureLoader::LoadPictureCallback(owner.get(), r.Body, apply);
                 });
}

int DialogProfile::FlipHideRealName() {
    if (!HasHideRealName()) return -1;
    auto& p = Prefs();
    if (p.GetInt(HideRealNameKey, 0) != 0) {
        p.SetInt(HideRealNameKey, 0);
        Platform::Log::Write("HideRealName == 0");
    } else {
        p.SetInt(HideRealNameKey, 1);
        Platform::Log::Write("HideRealName == 1");
    }
    p.Save();
    return p.GetInt(HideRealNameKey, 0);
}

void DialogProfile::OnChangeToggle() {
    const int value = FlipHideRealName();
    // With no stored setting the value is -1, which draws as off. Notifying here would call this
    // method again and undo the flip.
    if (SpriteHideRealName) SpriteHideRealName->SetOnWithoutNotify(value == 1);
}
