/*
 * Lays out the lobby home and turns its taps into requests and panel changes. Build creates the
 * nodes, Show picks the guest or member side and opens the web link, and Update copies level and
 * chips from GameManager into the bar. Navigation taps are dropped while Busy holds, and those
 * that pass mostly end in SetActiveDialog, where a number picks the panel. The class tabs share a
 * time stamp with DialogRoom and hand it the chosen class through TheGame().RoomClass. Web
 * requests made on opening wait in StartWhenLinked until the link is up and lapse once the screen
 * is hidden.
 */
#include "lobby/DialogTopBar.h"
#include "core/DialogDocument.h"
#include "core/DialogWaiting.h"
#include "core/GameManager.h"
#include "core/Overlays.h"
#include "core/Ui.h"
#include "engine/Input.h"
#include "engine/Scene.h"
#include "envelope/DialogAngPoa.h"
#include "envelope/NetAngPoa.h"
#include "lobby/DialogLogoGame.h"
#include "lobby/DialogNeedLogin.h"
#include "lobby/DialogRanking.h"
#include "lobby/DialogRoom.h"
#include "lobby/GameFacebook.h"
#include "lobby/ItemRank.h"
#include "net/TcpWeb.h"
#include "lobby/LobbyRequests.h"
#include "webservice/WebService.h"
#include "lobby/BonusRequests.h"
#include "lobby/RankingRequests.h"
#include "platform/Attribution.h"
#include "platform/Services.h"
#include "platform/Settings.h"
#include "lobby/DialogProfile.h"
#include "core/GameSound.h"
#include "store/DialogShop.h"
#include "core/ScreenColors.h"

DialogTopBar* DialogTopBar::reference = nullptr;

namespace {

// Read afresh on each call, so a tap follows the current FacebookID, while the ranking or guest
// panel stays as the last Show chose it.
bool IsGuest() {
    return GameManager::IsGuest(TheGame().FacebookID);
}

void PlayButton() {
    Sound().PlaySoundButton();
}

} // namespace

// ---- layout ----

void DialogTopBar::Build() {
    Ui::Panel(Panel, "Background", "table/background", {0, 0}, {1280, 720});
    Ui::Fill(Panel, "Shade", Engine::Color(0.02f, 0.04f, 0.08f, 0.35f), {0, 0}, {1280, 720});
    auto* welcome = Panel->Add<Engine::Node>("Welcome");
    welcome->SetLocalPosition({-120, 20});
    Ui::Panel(welcome, "Logo", "logo", {0, 70}, {440, 236});
    Ui::Button(
        welcome, "ButtonPlay", "button/green", Ui::Tr("Rooms"), {0, -120}, {320, 90},
        [this] { OnClickRoom(); }, 32);
    BuildBar();
    BuildClassTabs();
    BuildRankLobby();
    BuildBonusEntry();
}

void DialogTopBar::BuildBar() {
    // Positions are centres on a 1280 by 720 canvas with y pointing up: 315 with a height of 90
    // puts the bar's top edge at 360, the edge of the screen.
    auto* bar = Ui::Panel(Panel, "Bar", "panel/header", {0, 315}, {1280, 90});

    // Player summary.
    auto* summary = bar->Add<Engine::Node>("PlayerSummary");
    summary->SetLocalPosition({-470, 0});
    Ui::Fill(summary, "Plate", Engine::Color(0, 0, 0, 0.35f), {40, 0}, {330, 74}, 37);
    PictureLobby = Ui::Panel(summary, "PictureLobby", "avatar/placeholder", {-90, 0}, {66, 66});
    PictureLobby->SetRadius(33);
    Ui::Panel(summary, "Frame", "seat/frame", {-90, 0}, {74, 74});
    // Three lines on the plate: the name, the chips, the id.
    LabelNameLobby = Ui::Text(summary, "LabelNameLobby", "", {55, 19}, {220, 28}, 21, Engine::Color::White(),
                              Engine::Align::Left);
    LabelNameLobby->SetBold(true);
    Ui::Panel(summary, "Coin", "icon/coin", {-40, -5}, {22, 22});
    LabelMoneyLobby = Ui::Text(summary, "LabelMoneyLobby", "0", {65, -5}, {180, 24}, 20,
                               ScreenColors::MoneyGold, Engine::Align::Left);
    auto* star = Ui::Fill(summary, "LevelBadge", Engine::Color::Rgb(0x2f7de1), {-62, -26}, {34, 22}, 11);
    LabelLevelLobby = Ui::Text(star, "LabelLevelLobby", "0", {0, 0}, {34, 22}, 15);
    LabelIDLobby = Ui::Text(summary, "LabelIDLobby", "", {65, -26}, {200, 16}, 12,
                            Engine::Color(1, 1, 1, 0.6f), Engine::Align::Left);
    // The whole plate opens the profile screen.
    auto* open =
        Ui::Button(summary, "ButtonOpenProfile", "", "", {40, 0}, {330, 74}, [this] { OnClickProfile(); });
    // Zero alpha lets the plate, name and chips show through the button that covers them.
    open->SetColor(Engine::Color(0, 0, 0, 0));

    // Tabs are 150 wide and stand 160 apart, which leaves gaps of 10. The Ranking tab ends at 310
    // + 75 = 385 and the gift button begins at 422 - 27 = 395, so a wider or additional tab means
    // moving the icons too.
    auto addTab = [&](const std::string& name, const std::string& sprite, const Ui::Caption& caption, float x,
                      std::function<void()> onClick) {
        return Ui::Button(bar, name, sprite, caption, {x, 0}, {150, 60}, std::move(onClick), 21);
    };
    addTab("ButtonProfile", "button/blue", Ui::Tr("Profile"), -170, [this] { OnClickProfile(); });
    addTab("ButtonRoom", "button/green", Ui::Tr("Rooms"), -10, [this] { OnClickRoom(); });
    ShopIcon = addTab("ButtonShop", "button/gold", Ui::Tr("Shop"), 150, [this] { OnClickShop(); });
    // The shop entry starts hidden and appears through ShowShopIcon; Show leaves its state alone.
    ShopIcon->SetActive(false);
    addTab("ButtonRanking", "button/blue", Ui::Tr("Ranking"), 310, [this] { OnClickRank(); });
    BonusButton =
        Ui::Button(bar, "BonusButton", "icon/gift", "", {422, 0}, {54, 54}, [this] { OnClickBonus(); });
    // The rules are "?"; the gear opens the settings.
    auto* rules = Ui::Button(
        bar, "ButtonRule", "button/blue", "?", {480, 0}, {50, 50}, [this] { OnClickRule(); }, 28);
    static_cast<Engine::Picture*>(rules)->SetRadius(25);
    Ui::Button(bar, "ButtonSettings", "icon/settings", "", {538, 0}, {54, 54}, [] {
        PlayButton();
        Screens::Show(ScreenId::Settings);
    });
    Ui::Button(bar, "ButtonExit", "icon/back", "", {600, 0}, {54, 54}, [this] { ClickTest(); });

    // Outside links along the bottom edge.
    auto* links = Panel->Add<Engine::Node>("Links");
    links->SetLocalPosition({-165, -335}); // the three centred under the lobby
    auto link = [&](const std::string& name, const Ui::Caption& caption, float x,
                    std::function<void()> onClick) {
        auto* b = Ui::Button(links, name, "", caption, {x, 0}, {150, 32}, std::move(onClick), 16);
        b->SetColor(Engine::Color(0, 0, 0, 0.35f));
        static_cast<Engine::Picture*>(b)->SetRadius(16);
    };
    link("ButtonHomePage", Ui::Tr("FanPage"), 0, [this] { OnClickHomePage(); });
    link("ButtonPrivacy", Ui::Tr("Privacy"), 165, [this] { OnClickPrivacy(); });
    link("ButtonTerms", Ui::Tr("Terms"), 330, [this] { OnClickTerms(); });
}

void DialogTopBar::BuildClassTabs() {
    auto* tabs = Ui::Fill(Panel, "PanelRoomType", Engine::Color(0, 0, 0, 0.45f), {0, -262}, {1240, 84}, 18);
    // Pairs a room class with the handler that has that class number built in.
    struct Tab {
        int32_t Class;
        void (DialogTopBar::*Fn)();
    };
    // The order here is the order on screen from left to right, not the numeric order of the
    // classes.
    static const Tab kTabs[] = {{3, &DialogTopBar::OnClickType3}, {0, &DialogTopBar::OnClickType0},
                                {1, &DialogTopBar::OnClickType1}, {4, &DialogTopBar::OnClickType4},
                                {5, &DialogTopBar::OnClickType5}, {6, &DialogTopBar::OnClickType6},
                                {7, &DialogTopBar::OnClickType7}, {8, &DialogTopBar::OnClickType8},
                                {9, &DialogTopBar::OnClickType9}, {11, &DialogTopBar::OnClickType11}};
    // Ten tabs at a step of 124 run from -558 to -558 + 9 * 124 = 558, so the row is centred. With
    // a width of 116 it reaches 616 on either side, just inside the 1240 wide strip, so another
    // tab needs a new start, step or width.
    float x = -558;
    for (const auto& t : kTabs) {
        // The number forms both the node name and the caption key, as in "ButtonType3" and
        // "Class3", so a new class also needs a caption under its key.
        const std::string n = std::to_string(t.Class);
        const std::string sprite = t.Class <= 5   ? "button/green"
                                   : t.Class <= 9 ? "button/blue"
                                                  : "button/gold";
        // The lambda outlives the loop, so it takes its own copy of the member pointer.
        auto fn = t.Fn;
        Ui::Button(
            tabs, "ButtonType" + n, sprite, Ui::Tr("Class" + n), {x, 0}, {116, 62},
            [this, fn] { (this->*fn)(); }, 17);
        x += 124;
    }
}

void DialogTopBar::BuildRankLobby() {
    // This panel and the guest panel below have the same place and size; Show activates exactly
    // one of them, and a change to one's geometry should be matched in the other.
    PanelRankLobby =
        Ui::Fill(Panel, "PanelRankLobby", Engine::Color(0.03f, 0.05f, 0.1f, 0.7f), {470, 90}, {300, 250}, 18);
    auto* title = Ui::Text(PanelRankLobby, "LabelTitle", Ui::Tr("TopMoney"), {14, 100}, {230, 34}, 22,
                           ScreenColors::MoneyGold);
    title->SetBold(true);
    Ui::Panel(PanelRankLobby, "Trophy", "icon/rank", {-112, 100}, {34, 34})->RaycastTarget = false;
    for (size_t i = 0; i < ItemRankLobby.size(); ++i) {
        // Entries sit 62 apart, at 45, -17 and -79, which keeps three of them inside the panel's
        // lower edge at -125.
        const float y = 45 - 62.f * static_cast<float>(i);
        ItemRankLobby[i] = ItemRank::MakeLobbyEntry(PanelRankLobby, static_cast<int>(i), {0, y});
    }

    // A guest, who has no ranking, finds the first steps in its place.
    PanelGuestLobby = Ui::Fill(Panel, "PanelGuestLobby", Engine::Color(0.03f, 0.05f, 0.1f, 0.7f), {470, 90},
                               {300, 250}, 18);
    Ui::Text(PanelGuestLobby, "LabelTitle", Ui::Tr("LobbyGuestTitle"), {0, 100}, {260, 34}, 22,
             ScreenColors::MoneyGold)
        ->SetBold(true);
    const char* steps[] = {"LobbyGuestStep1", "LobbyGuestStep2", "LobbyGuestStep3"};
    for (int i = 0; i < 3; ++i) {
        // Steps sit at 56, 10 and -36. The last label ends at -36 - 22 = -58, and the button below
        // starts at -92 + 25 = -67, so there is no room for a fourth step at this spacing.
        const float y = 56 - 46.f * static_cast<float>(i);
        auto* dot = Ui::Fill(PanelGuestLobby, "Step" + std::to_string(i + 1), Engine::Color::Rgb(0x2fae4e),
                             {-122, y}, {28, 28}, 14);
        Ui::Text(dot, "Number", std::to_string(i + 1), {0, 1}, {28, 26}, 16)->SetBold(true);
        Ui::Text(PanelGuestLobby, "LabelStep" + std::to_string(i + 1), Ui::Tr(steps[i]), {16, y}, {236, 44},
                 16, Engine::Color::White(), Engine::Align::Left);
    }
    Ui::Button(
        PanelGuestLobby, "ButtonHowToPlay", "button/blue", Ui::Tr("RulesTitle"), {0, -92}, {220, 50},
        [this] { OnClickRule(); }, 20);
    PanelGuestLobby->SetActive(false);
}

void DialogTopBar::BuildBonusEntry() {
    PanelInputBonus = Panel->Add<Engine::Node>("PanelInputBonus");
    PanelInputBonus->SetSize({1280, 720});
    Ui::Shade(PanelInputBonus, 0.6f);
    auto* box = Ui::DialogBox(PanelInputBonus, Ui::Tr("BonusTitle"), {600, 320});
    Ui::Text(box, "LabelText", Ui::Tr("BonusText"), {0, 60}, {540, 36}, 22);
    InputBonus = box->Add<Engine::TextInput>("InputBonus");
    InputBonus->SetSize({420, 60});
    InputBonus->SetLocalPosition({0, 0});
    InputBonus->SetColor(Engine::Color(1, 1, 1, 0.95f));
    InputBonus->SetRadius(10);
    InputBonus->MaxLength = 32;
    // "0" stands for "nothing entered": OnClickBonusEnter refuses it, and the field returns to it
    // after a sent code or a cancel.
    InputBonus->SetText("0");
    InputBonus->OnSubmit = [this](const std::string&) { OnClickBonusEnter(); };
    Ui::Button(box, "ButtonBonusEnter", "button/green", Ui::Tr("OK"), {-120, -100}, {200, 70},
               [this] { OnClickBonusEnter(); });
    Ui::Button(box, "ButtonBonusExit", "button/red", Ui::Tr("Cancel"), {120, -100}, {200, 70},
               [this] { OnClickBonusExit(); });
    PanelInputBonus->SetActive(false);
    // Closing the overlay by this route runs the same handler as the Cancel button, so the field
    // is reset as well as hidden.
    Overlays::Add(PanelInputBonus, [this] { OnClickBonusExit(); });
}

// ---- screen ----

void DialogTopBar::Show() {
    if (BonusButton) BonusButton->SetActive(true);
    // Must be set before the Update call at the end, which returns at once while the screen is not
    // showing.
    IsShowing = true;
    Panel->SetActive(true);
    const bool guest = IsGuest();
    PanelRankLobby->SetActive(!guest);
    PanelGuestLobby->SetActive(guest);
    // The attribution service may be absent, in which case the lobby opens without sending the
    // event.
    if (auto* attribution = Platform::Services::Get().Attribution.get())
        attribution->TrackEvent(
            Platform::Settings::reference().EventToken(guest ? "LobbyGuest" : "LobbyMember"));
    if (NetAngPoa::reference) NetAngPoa::reference->Reset();
    WebLink().Connect();
    // A guest has neither a bonus check nor a ranking panel to fill, so neither request is queued.
    if (!guest) {
        StartWhenLinked("OpenBonusConnect", [] { BonusRequests(WebLink()).OpenBonus(); });
        StartWhenLinked("RankLobbyConnect", [] { RankingRequests(WebLink()).GetTopMoney(); });
    }
    Waiting().Hide();
    // Forgetting the drawn values makes the Update below write both labels again. Had the level
    // been 5 before and still 5 now, the comparison would otherwise skip it.
    mShownLevel = -1;
    mShownMoney = -1;
    Update();
}

void DialogTopBar::ShowCompleted() {
    IsShowing = true;
}

void DialogTopBar::Hide() {
    // Only this path closes the web link; HideCompleted on its own hides the panel and leaves the
    // link as it is.
    WebLink().Disconnect();
    HideCompleted();
}

void DialogTopBar::HideCompleted() {
    Panel->SetActive(false);
    // Clearing the flag also stops Update and makes a waiting StartWhenLinked round end without
    // sending or starting another.
    IsShowing = false;
}

void DialogTopBar::Update() {
    // The level badge and the chips follow the last values the server
    // reported, whichever command (a sign-in, a profile, a hand at the table)
    // brought them.
    const auto* gm = GameManager::reference;
    if (!IsShowing || !gm) return;
    // Comparing with the last drawn value avoids building and setting the text on each update.
    if (LabelLevelLobby && gm->Level != mShownLevel) {
        mShownLevel = gm->Level;
        LabelLevelLobby->SetText(std::to_string(gm->Level));
    }
    if (LabelMoneyLobby && gm->Money != mShownMoney) {
        mShownMoney = gm->Money;
        LabelMoneyLobby->SetText(DialogProfile::ConvertMoney(gm->Money));
    }
}

void DialogTopBar::StartWhenLinked(const std::string& name, std::function<void()> request) {
    // Each round is a new sequence on Panel, and the link is first tested after the wait, even if
    // it is already up. A link that comes up after 4 s is missed at 3 s and used at 6 s. The
    // lambda is not mutable, so request is const inside it and is copied into the next round.
    Engine::Sequences().Start(Panel, name).Wait(3).Do([this, name, request = std::move(request)] {
        // Ends the retry chain once the lobby is hidden; without this test it would go on for as
        // long as the link stayed down.
        if (!IsShowing) return;
        if (WebLink().IsConnect)
            request();
        else
            StartWhenLinked(name, request);
    });
}

void DialogTopBar::ShowShopIcon() {
    if (ShopIcon) ShopIcon->SetActive(true);
}

// ---- panels ----

void DialogTopBar::LogOutAndOpen(const std::string& name, const std::string& url) {
    // Outside pages are reached by ending the session, so the fan page, privacy and terms entries
    // all sign the player out.
    TheGame().EndSession({.Name = name, .OpenUrl = url});
}

bool DialogTopBar::Busy() const {
    return Screens::NavigationBusy();
}

void DialogTopBar::SetActiveDialog(int32_t type) {
    // The click handlers test this too, before their own side effects; testing here covers entries
    // such as OnClickRoom that call straight in. Unknown numbers fall through to default and do
    // nothing.
    if (Busy()) return;
    const auto& settings = Platform::Settings::reference();
    switch (type) {
    case 1:
        LogOutAndOpen("ThreadOpenFanPage", settings.FanPageURL);
        break;
    case 2:
        Screens::OpenLobbyPanel(ScreenId::Profile);
        break;
    case 3:
        Screens::OpenLobbyPanel(ScreenId::RoomList);
        break;
    case 4:
        Screens::CloseLobbyPanels();
        break;
    case 5:
        Screens::OpenLobbyPanel(ScreenId::Shop);
        break;
    case 6:
        Screens::OpenLobbyPanel(ScreenId::Document);
        break;
    case 7:
        // A guest gets no message from here; OnClickRank shows the sign-in notice before it would
        // come this far.
        if (!IsGuest()) Screens::OpenLobbyPanel(ScreenId::Ranking);
        break;
    case 8:
        if (!Screens::Showing(ScreenId::RoomList)) Screens::CloseLobbyPanels(ScreenId::RoomList);
        break;
    case 9:
        LogOutAndOpen("ThreadOpenPolicy", settings.PrivacyURL);
        break;
    case 10:
        LogOutAndOpen("ThreadOpenTerms", settings.TermsURL);
        break;
    default:
        break;
    }
}

void DialogTopBar::OnClickProfile() {
    if (Busy()) return;
    SetActiveDialog(2);
    // The direct Show runs only if the profile screen exists and the step above has not already
    // marked it as showing, so it is not shown twice.
    if (auto* profile = DialogProfile::reference; profile && !profile->IsShowing) profile->Show();
}

void DialogTopBar::OnClickRank() {
    if (Busy()) return;
    if (IsGuest()) {
        if (DialogNeedLogin::reference) DialogNeedLogin::reference->Show();
        return;
    }
    SetActiveDialog(7);
}

void DialogTopBar::OnClickRule() {
    if (Busy()) return;
    if (DialogDocument::reference) DialogDocument::reference->Show();
}

void DialogTopBar::OnClickShop() {
    if (Busy()) return;
    // The guest test belongs here because type 5 in SetActiveDialog makes none of its own.
    if (IsGuest()) {
        if (DialogNeedLogin::reference) DialogNeedLogin::reference->Show();
        return;
    }
    SetActiveDialog(5);
}

void DialogTopBar::OnClickType(int32_t roomClass) {
    if (Busy()) return;
    auto* room = DialogRoom::reference;
    const float now = static_cast<float>(Engine::Now());
    if (room) {
        // Accepts one class change per second. After a tap at 10.0, one at 10.6 is ignored and one
        // at 11.0 passes. Ignored taps leave the stamp alone, so they don't lengthen the wait.
        if (now - room->TimeForSelectServer < 1.f) return;
        room->TimeForSelectServer = now;
    }
    // The old class's rows go before the new list is requested, so rows of two classes don't mix.
    Engine::TheScene().DestroyAllWithTag("ItemRoom");
    // From the lobby home the tab opens the room list, which asks for the
    // class it is given; with the list open it only changes the class.
    if (room && !room->IsShowing) {
        // Set before the panel opens, because the room list takes its class from here when it
        // starts.
        TheGame().RoomClass = roomClass;
        SetActiveDialog(3);
        return;
    }
    // Reached with the room list open, and also when there is no DialogRoom object at all.
    LobbyRequests(GameLink()).SendRoomList(roomClass);
}

// ---- bonus code ----

void DialogTopBar::OnClickBonus() {
    if (Busy()) return;
    PlayButton();
    if (IsGuest()) {
        if (DialogNeedLogin::reference) DialogNeedLogin::reference->Show();
        return;
    }
    PanelInputBonus->SetActive(true);
    // The field holds "0" selected, with the keyboard: the first key replaces it.
    InputBonus->SetText("0");
    InputBonus->SelectAll();
    Engine::Input::Focus(InputBonus);
}

void DialogTopBar::OnClickBonusEnter() {
    const std::string code = InputBonus->Text();
    // An empty field or the untouched "0" sends nothing and leaves the entry open for another try.
    // The comparison is exact, so "00" would be sent as a code.
    if (code.empty() || code == "0") return;
    BonusRequests(WebLink()).GetBonus(code);
    InputBonus->SetText("0");
    PanelInputBonus->SetActive(false);
    PlayButton();
}

void DialogTopBar::OnClickBonusExit() {
    PanelInputBonus->SetActive(false);
    InputBonus->SetText("0");
    PlayButton();
}

void DialogTopBar::ClickTest() {
    TheGame().BackKey();
}
