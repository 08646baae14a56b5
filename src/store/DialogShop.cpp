/*
 * Lays out the chip shop and keeps its cards, tabs and notices current. Build creates a tab row
 * and five panels under one node that carries the ButtonMoneyRefill component; presses go on to
 * that component, to IAPManager for the store packs, or to a small component on the button itself.
 * Show decides which tabs are offered and copies the store's titles and prices onto the cards,
 * while OnOpened sends the requests an open shop needs. IAPManager has to exist before Build,
 * because the pack cards and the log strip are tied to it during layout. Notices are switched off
 * again by StartHide.
 */
#include "store/DialogShop.h"
#include "core/GameManager.h"
#include "core/Ui.h"
#include "engine/Scene.h"
#include "platform/Log.h"
#include "platform/Services.h"
#include "store/StoreButtons.h"
#include "store/ButtonMoneyRefill.h"
#include "store/GameEasy2Pay.h"
#include "store/IAPManager.h"
#include "webservice/WebService.h"
#include "store/StoreFlagRequests.h"
#include "core/ScreenColors.h"

DialogShop* DialogShop::reference = nullptr;

using Engine::Color;

namespace {

const Color kShopCream = Color::Rgb(0xfff3d6);
const Color kMuted = Color(1, 1, 1, 0.72f);

// The three packs: the sprite of their pile, their name and the price shown
// until the store tells its own.
struct Pack {
    const char* Sprite;
    const char* NameKey;
    const char* Price;
};
// The order is shared with IAPManager::Products() and with the click tables in BuildPacks: index 0
// is the 90 baht pack, 1 the 150 and 2 the 300. Reordering one list alone would show one price and
// sell another.
const Pack kPacks[] = {
    {"store/pack1", "ShopPack1", "\u0e3f90"},
    {"store/pack2", "ShopPack2", "\u0e3f150"},
    {"store/pack3", "ShopPack3", "\u0e3f300"},
};

// Text is left-aligned by default; a caller that wants it otherwise changes the returned label, as
// BuildChannelPanel does for its sign-out hint.
Engine::Label* Wrapped(Engine::Node* parent, const std::string& name, const Ui::Caption& text,
                       Engine::Vec2 pos, Engine::Vec2 size, float fontSize, Color color = kMuted) {
    return Ui::Text(parent, name, text, pos, size, fontSize, color, Engine::Align::Left);
}

} // namespace

// ---- layout ----

void DialogShop::Build() {
    Ui::Shade(Panel, 0.55f);
    auto* box = Ui::DialogBox(Panel, Ui::Tr("Shop"), {1140, 590});
    box->SetLocalPosition({0, -40});
    Ui::Button(box, "ButtonClose", "icon/close", "", {540, 266}, {56, 56}, [this] { Hide(); });

    auto* tabs = box->Add<Engine::Node>("ButtonMoneyRefill");
    tabs->SetSize({1100, 520});
    // Has to be set before BuildTabs and the panel builders run: they copy this pointer into their
    // click handlers, and BuildTabs also stores the highlights in it.
    MoneyRefill = tabs->AddComponent<ButtonMoneyRefill>();
    BuildTabs(tabs);

    auto makePanel = [&](const std::string& name) {
        auto* p = tabs->Add<Engine::Node>(name);
        p->SetSize({1100, 430});
        p->SetLocalPosition({0, -60});
        return p;
    };
    // The panel numbers follow the tabs: 1 is the phone's store, 2 One-2-Call, 3 TrueMoney, 4 MOL
    // and Zest. Panel5 holds the spare buttons and has no tab.
    MoneyRefill->Panel1 = makePanel("Panel1");
    MoneyRefill->Panel2 = makePanel("Panel2");
    MoneyRefill->Panel3 = makePanel("Panel3");
    MoneyRefill->Panel4 = makePanel("Panel4");
    MoneyRefill->Panel5 = makePanel("Panel5");
    BuildStorePanel(MoneyRefill->Panel1);
    BuildChannelPanel(MoneyRefill->Panel2, "One2Call", "store/logo-12call", 2);
    BuildChannelPanel(MoneyRefill->Panel3, "TrueMoney", "store/logo-truemoney", 3);
    BuildMolPanel(MoneyRefill->Panel4);
    BuildSpares(MoneyRefill->Panel5);
    // Runs after all five panel fields are filled in; Panel1 is then switched on to agree with the
    // first tab, whose highlight BuildTabs leaves lit.
    MoneyRefill->DisableAll();
    MoneyRefill->Panel1->SetActive(true);

    PanelMOLError = BuildNotice(Panel, "PanelMOLError", "ShopClosedTitle", "ShopClosedText", "store/closed");
    PanelStoreError =
        BuildNotice(Panel, "PanelStoreError", "ShopStoreErrorTitle", "ShopStoreErrorText", "icon/shop");

    // Beside the shop's panel, above the sign-in screen.
    PanelReStart = Panel->Parent()->Add<Engine::Node>("PanelReStart");
    // As a sibling of the shop's panel it does not lie inside that panel's area, so it gets a
    // full-screen size and a shade of its own.
    PanelReStart->SetSize({1280, 720});
    Ui::Shade(PanelReStart, 0.45f);
    auto* notice = Ui::DialogBox(PanelReStart, Ui::Tr("ReStartTitle"), {600, 260});
    Ui::Panel(notice, "Coin", "chip/stack", {-215, -20}, {90, 90})->RaycastTarget = false;
    Ui::Text(notice, "LabelText", Ui::Tr("ReStartText"), {50, -20}, {420, 120}, 23);
    PanelReStart->SetActive(false);
}

void DialogShop::BuildTabs(Engine::Node* tabs) {
    struct Tab {
        const char* Name;
        const char* Caption;
        const char* Logo;
        const char* Mark;
        const char* Highlight;
        void (ButtonMoneyRefill::*OnClick)();
    };
    // The row order matters: the code after the loop picks nodes, marks and highlights by index,
    // so a moved row would put its nodes into another tab's fields.
    static const Tab kTabs[] = {
        {"ButtonGooglePlay", "ShopTabStore", "store/logo-store", "ButtonGoogleSeleted",
         "ButtonActiveGooglePlay", &ButtonMoneyRefill::OnClick1},
        {"ButtonAIS", "ShopTabOne2Call", "store/logo-12call", "ButtonAISSeleted", "ButtonActiveAIS",
         &ButtonMoneyRefill::OnClick2},
        {"ButtonTRUE", "ShopTabTrueMoney", "store/logo-truemoney", "ButtonTRUESeleted",
         "ButtonActiveTrueMoney", &ButtonMoneyRefill::OnClick3},
        {"ButtonMOL", "ShopTabMOL", "store/logo-mol", "ButtonMOLSeleted", "ButtonActiveMOL",
         &ButtonMoneyRefill::OnClick4},
    };
    auto* refill = MoneyRefill;
    Engine::Node* nodes[4] = {};
    Engine::Node* marks[4] = {};
    Engine::Node* highlights[4] = {};
    for (int i = 0; i < 4; ++i) {
        const Tab& t = kTabs[i];
        // Centres fall at -405, -135, 135 and 405; with tabs 256 wide that leaves a gap of 14
        // between neighbours.
        const float x = -405.f + 270.f * static_cast<float>(i);
        // The handler captures the component and the method pointer by value, so it does not
        // depend on this loop's locals once the layout is done.
        auto fn = t.OnClick;
        auto* tab =
            Ui::Button(tabs, t.Name, "store/tab", "", {x, 200}, {256, 72}, [refill, fn] { (refill->*fn)(); });
        highlights[i] = Ui::Panel(tab, t.Highlight, "store/tab-on", {0, 0}, {256, 72});
        highlights[i]->SetActive(i == 0);
        // The highlight covers the whole tab, so it must not be a pointer target, or it would take
        // the presses meant for the button under it. The same goes for the mark below.
        static_cast<Engine::Picture*>(highlights[i])->RaycastTarget = false;
        marks[i] = Ui::Panel(tab, t.Mark, t.Logo, {-88, 0}, {52, 52});
        static_cast<Engine::Picture*>(marks[i])->RaycastTarget = false;
        auto* l = Ui::Text(tab, "Label", Ui::Tr(t.Caption), {30, 1}, {170, 60}, 21, Color::White());
        l->SetBold(true);
        l->SetOutline(true);
        nodes[i] = tab;
    }
    // The store tab's node, nodes[0], is not kept because Show switches only the other three on
    // and off.
    ButtonAIS = nodes[1];
    ButtonTRUE = nodes[2];
    ButtonMOL = nodes[3];
    ButtonGoogleSeleted = marks[0];
    ButtonAISSeleted = marks[1];
    ButtonTRUESeleted = marks[2];
    ButtonMOLSeleted = marks[3];
    refill->ButtonActiveGooglePlay = highlights[0];
    refill->ButtonActiveAIS = highlights[1];
    refill->ButtonActiveTrueMoney = highlights[2];
    refill->ButtonActiveMOL = highlights[3];
    // No tab sells through the App Store; its highlight is never shown.
    refill->ButtonActiveApple = Ui::Panel(tabs, "ButtonActiveApple", "store/tab-on", {0, 200}, {256, 72});
    refill->ButtonActiveApple->SetActive(false);
}

// Builds the same three cards for either store; `apple` changes only which IAPManager method a
// press calls. The card names are the same in both panels, so a lookup has to start from the right
// panel.
void DialogShop::BuildPacks(Engine::Node* parent, bool apple) {
    // The pointer is captured as it is now. If it is null, the cards are still drawn but ignore
    // presses, even if a manager is created later.
    auto* iap = IAPManager::reference;
    using Click = void (IAPManager::*)();
    const Click google[] = {&IAPManager::OnclickGoogle_chiptype1, &IAPManager::OnclickGoogle_chiptype2,
                            &IAPManager::OnclickGoogle_chiptype3};
    const Click appStore[] = {&IAPManager::OnclickApple_chiptype1, &IAPManager::OnclickApple_chiptype2,
                              &IAPManager::OnclickApple_chiptype3};
    for (int i = 0; i < 3; ++i) {
        const Pack& p = kPacks[i];
        const Click click = apple ? appStore[i] : google[i];
        // The cards are named ButtonChip1 to ButtonChip3, and RefreshPrices finds them by these
        // names. Their centres are -350, 0 and 350, so cards 300 wide stand 50 apart.
        auto* card = Ui::Button(parent, "ButtonChip" + std::to_string(i + 1), "store/card", "",
                                {-350.f + 350.f * static_cast<float>(i), 10}, {300, 350}, [iap, click] {
                                    if (iap) (iap->*click)();
                                });
        auto* name =
            Ui::Text(card, "LabelName", Ui::Tr(p.NameKey), {0, 145}, {270, 36}, 24, ScreenColors::MoneyGold);
        name->SetBold(true);
        name->SetOutline(true);
        Ui::Panel(card, "Chips", p.Sprite, {0, 38}, {250, 170})->RaycastTarget = false;
        // Stays empty until RefreshPrices finds the product; the child names LabelTitle and
        // Price/LabelPrice are the paths it looks up.
        Ui::Text(card, "LabelTitle", "", {0, -66}, {270, 28}, 17, kMuted);
        auto* price = Ui::Panel(card, "Price", "button/green", {0, -124}, {236, 70});
        price->RaycastTarget = false;
        // Starts with the price from kPacks, which remains if the store does not know the product
        // or gives no price text.
        auto* label = Ui::Text(price, "LabelPrice", p.Price, {0, 2}, {220, 60}, 28, Color::White());
        label->SetBold(true);
        label->SetOutline(true);
    }
}

void DialogShop::BuildStorePanel(Engine::Node* panel) {
    // The Google and Apple panels have the same size and lie in the same place, so only one of
    // them should be active at a time. Show sets the pair again on each opening.
    GooglePanel = panel->Add<Engine::Node>("GooglePanel");
    GooglePanel->SetSize({1100, 400});
    BuildPacks(GooglePanel, false);
    ApplePanel = panel->Add<Engine::Node>("ApplePanel");
    ApplePanel->SetSize({1100, 400});
    BuildPacks(ApplePanel, true);
    ApplePanel->SetActive(false);

    // A strip under the cards for purchase messages. IAPManager::SetLog writes into it and reveals
    // it when a message is meant for the player, and ProcessPurchase hides it again.
    auto* log = Ui::Fill(panel, "TextLogObject", Color(0.02f, 0.03f, 0.08f, 0.75f), {0, -195}, {760, 40}, 20);
    auto* text = Ui::Text(log, "textLog", "", {0, 0}, {740, 36}, 19, kShopCream);
    log->SetActive(false);
    // The manager borrows these nodes; without one the strip simply stays hidden.
    if (auto* iap = IAPManager::reference) {
        iap->TextLogObject = log;
        iap->textLog = text;
    }
}

// `key` is the stem of the translation keys: "One2Call" gives ShopOne2Call, ShopOne2CallText and
// ShopOne2CallPay. `channel` picks both the payment action and the right-hand column; any value
// other than 2 gets the TrueMoney action and the list of steps.
void DialogShop::BuildChannelPanel(Engine::Node* panel, const std::string& key, const std::string& logo,
                                   int channel) {
    auto* refill = MoneyRefill;
    auto* left = Ui::Fill(panel, "PanelChannel", Color(0, 0, 0, 0.28f), {-190, 0}, {700, 400}, 20);
    Ui::Panel(left, "Logo", logo, {-240, 80}, {150, 150})->RaycastTarget = false;
    auto* title = Ui::Text(left, "LabelTitle", Ui::Tr("Shop" + key), {70, 130}, {420, 44}, 32,
                           ScreenColors::MoneyGold, Engine::Align::Left);
    title->SetBold(true);
    title->SetOutline(true);
    Wrapped(left, "LabelText", Ui::Tr("Shop" + key + "Text"), {70, 55}, {420, 100}, 20);
    // Both branches are wrapped in std::function explicitly, because two lambdas have different
    // types and the conditional operator needs a common one.
    std::function<void()> pay = channel == 2
                                    ? std::function<void()>([refill] { refill->OnClickOne2Call(); })
                                    : std::function<void()>([refill] { refill->OnClickTrueMoney(); });
    Ui::Button(left, "ButtonTopUp", "button/green", Ui::Tr("Shop" + key + "Pay"), {0, -70}, {420, 84}, pay,
               27);
    Wrapped(left, "LabelSignOut", Ui::Tr("ShopSignOutHint"), {0, -150}, {620, 56}, 17, Color(1, 1, 1, 0.6f))
        ->SetAlignment(Engine::Align::Center);

    auto* right = Ui::Fill(panel, "PanelSide", Color(0, 0, 0, 0.28f), {360, 0}, {360, 400}, 20);
    if (channel == 2) {
        // A code received by SMS goes to the game server as it is typed.
        auto* t = Ui::Text(right, "LabelTitle", Ui::Tr("ShopSMSTitle"), {0, 140}, {320, 40}, 25,
                           ScreenColors::MoneyGold);
        t->SetBold(true);
        Wrapped(right, "LabelText", Ui::Tr("ShopSMSText"), {0, 75}, {310, 80}, 18);
        auto* input = right->Add<Engine::TextInput>("InputSMS");
        input->SetSize({310, 60});
        input->SetLocalPosition({0, -10});
        input->SetColor(Color(1, 1, 1, 0.95f));
        input->SetRadius(10);
        // The length limit is the only restriction set on the code here; ButtonSMS passes on
        // whatever text the field holds.
        input->MaxLength = 40;
        Ui::SetPlaceholder(input, Ui::Tr("ShopSMSPlaceholder"));
        // Gets no click handler of its own; the ButtonSMS component added below acts on the press
        // and reads the field at that moment, not at layout time.
        auto* send =
            Ui::Button(right, "ButtonSMS", "button/blue", Ui::Tr("ShopSMSSend"), {0, -100}, {240, 72});
        send->AddComponent<ButtonSMS>()->InputSMS = input;
    } else {
        BuildSteps(right);
    }
}

// Shared by the TrueMoney and MOL panels, so its sizes have to fit the narrower side column, which
// is 350 wide.
void DialogShop::BuildSteps(Engine::Node* parent) {
    auto* t = Ui::Text(parent, "LabelSteps", Ui::Tr("ShopStepsTitle"), {0, 140}, {320, 40}, 25,
                       ScreenColors::MoneyGold);
    t->SetBold(true);
    for (int i = 0; i < 3; ++i) {
        // The three rows are 85 apart, at 65, -20 and -105.
        const float y = 65 - 85.f * static_cast<float>(i);
        // A radius of 22 on a 44 by 44 square makes the badge a circle.
        auto* badge =
            Ui::Fill(parent, "Step" + std::to_string(i + 1), Color::Rgb(0x2f7de1), {-135, y}, {44, 44}, 22);
        Ui::Text(badge, "Number", std::to_string(i + 1), {0, 1}, {44, 44}, 22)->SetBold(true);
        Wrapped(parent, "LabelStep" + std::to_string(i + 1), Ui::Tr("ShopStep" + std::to_string(i + 1)),
                {30, y}, {260, 76}, 18, kShopCream);
    }
}

void DialogShop::BuildMolPanel(Engine::Node* panel) {
    auto* refill = MoneyRefill;
    // Draws what the MOL and Zest cards have in common and returns the card, so that each caller
    // adds its own button. The two cards and the side column are centred at -370, 0 and 370, and
    // at 350 wide stand 20 apart.
    auto card = [&](const std::string& name, const std::string& key, const std::string& logo, float x) {
        auto* c = Ui::Fill(panel, name, Color(0, 0, 0, 0.28f), {x, 0}, {350, 400}, 20);
        Ui::Panel(c, "Logo", logo, {0, 105}, {130, 130})->RaycastTarget = false;
        auto* t =
            Ui::Text(c, "LabelTitle", Ui::Tr("Shop" + key), {0, 20}, {320, 40}, 28, ScreenColors::MoneyGold);
        t->SetBold(true);
        t->SetOutline(true);
        Ui::Text(c, "LabelText", Ui::Tr("Shop" + key + "Text"), {0, -45}, {310, 80}, 18, kMuted);
        return c;
    };
    auto* mol = card("PanelMOL", "MOL", "store/logo-mol", -370);
    Ui::Button(
        mol, "ButtonTopUp", "button/green", Ui::Tr("ShopMOLPay"), {0, -140}, {300, 80},
        [refill] { refill->OnClickMOL(); }, 25);
    auto* zest = card("PanelZest", "Zest", "store/logo-zest", 0);
    // The empty handler is deliberate: the press is left to the ButtonZest component, whereas the
    // MOL button calls MoneyRefill directly.
    Ui::Button(zest, "ButtonZest", "button/green", Ui::Tr("ShopZestPay"), {0, -140}, {300, 80}, {}, 25)
        ->AddComponent<ButtonZest>();
    auto* side = Ui::Fill(panel, "PanelSide", Color(0, 0, 0, 0.28f), {370, 0}, {350, 400}, 20);
    BuildSteps(side);
}

void DialogShop::BuildSpares(Engine::Node* panel) {
    // Routes no tab offers yet: carrier-billing prices, the web service's pack
    // check and the App Store's button. No operation shows this panel.
    const char* const prices[] = {"20", "50", "100"};
    for (int i = 0; i < 3; ++i) {
        // The price string serves three purposes: "20" names the node ButtonEasy2Pay20, follows
        // the baht sign in the caption and becomes the component's Baht.
        auto* b = Ui::Button(panel, "ButtonEasy2Pay" + std::string(prices[i]), "button/gold",
                             std::string("\u0e3f") + prices[i], {-350.f + 350.f * static_cast<float>(i), 120},
                             {260, 70});
        b->AddComponent<ButtonEasy2Pay>()->Baht = prices[i];
    }
    const int packs[] = {30, 50, 100};
    for (int i = 0; i < 3; ++i) {
        // The number is used for the name, the caption and the Type alike, so 30 gives
        // ButtonGooglePlay30, "30" and Type 30.
        auto* b =
            Ui::Button(panel, "ButtonGooglePlay" + std::to_string(packs[i]), "button/blue",
                       std::to_string(packs[i]), {-350.f + 350.f * static_cast<float>(i), 0}, {260, 70});
        b->AddComponent<ButtonGooglePlay>()->Type = packs[i];
    }
    Ui::Button(panel, "ButtonAppStore", "button/grey", "App Store", {0, -120}, {260, 70})
        ->AddComponent<ButtonAppStore>()
        ->Type = 1;
}

// Builds a full-screen shade with a titled box, an icon and a text, and returns it inactive. The
// caller keeps the pointer and decides when to show it. `parent` matters: a notice inside Panel
// can be seen only while the shop itself is.
Engine::Node* DialogShop::BuildNotice(Engine::Node* parent, const std::string& name,
                                      const std::string& titleKey, const std::string& textKey,
                                      const std::string& sprite) {
    auto* notice = parent->Add<Engine::Node>(name);
    notice->SetSize({1280, 720});
    Ui::Shade(notice, 0.45f);
    auto* box = Ui::DialogBox(notice, Ui::Tr(titleKey), {620, 270});
    Ui::Panel(box, "Icon", sprite, {-225, -25}, {88, 88})->RaycastTarget = false;
    Ui::Text(box, "LabelText", Ui::Tr(textKey), {50, -25}, {440, 130}, 22);
    notice->SetActive(false);
    return notice;
}

// ---- screen ----

bool DialogShop::OffersTopUpChannels() {
    const auto* gm = GameManager::reference;
    // Level 1 with 4 games gives false; level 1 with 5 games, or level 2 with none, gives true.
    // Without a game manager the channels are not offered.
    return gm && (gm->Level > 1 || gm->GamesCount > 4);
}

void DialogShop::Show() {
    if (GooglePanel) GooglePanel->SetActive(true);
    if (ApplePanel) ApplePanel->SetActive(false);
    // Worked out anew on each opening, so a player who has since reached the level or the number
    // of games finds the tabs the next time the shop is shown.
    const bool channels = OffersTopUpChannels();
    for (Engine::Node* b : {ButtonAIS, ButtonTRUE, ButtonMOL})
        if (b) b->SetActive(channels);
    // The store may have become ready before the shop was built, when the refresh made by
    // IAPManager::OnInitialized had no cards to fill; this call catches up.
    RefreshPrices();
    // Activates the panel, plays the pop-up cue and runs ShowCompleted.
    LobbyPanel::Show();
}

void DialogShop::OnOpened() {
    // Sent on each opening and for any level; the lines after it are for higher levels only.
    StoreFlagRequests(WebLink()).GetGooglePlay();
    const auto* gm = GameManager::reference;
    // Carrier billing starts at level 3. This is a stricter rule than the one for the tabs, so a
    // level 2 player sees the tabs without the SDK being activated.
    if (!gm || gm->Level <= 2) return;
    if (Platform::Services::IsInstalled())
        if (auto* info = Platform::Services::Get().DeviceInfo.get()) info->LoadTelephonyInfo();
    // May be repeated on each opening, because Active returns at once when the SDK is already
    // active.
    if (GameEasy2Pay::reference) GameEasy2Pay::reference->Active();
}

void DialogShop::RefreshPrices() {
    const auto* iap = IAPManager::reference;
    // m_Controller stays null until the store has initialised; until then the cards keep their
    // built-in prices, and OnInitialized calls this method again.
    if (!iap || !iap->m_Controller || !GooglePanel) return;
    for (int i = 0; i < 3; ++i) {
        const auto* product =
            iap->m_Controller->FindProduct(IAPManager::Products()[static_cast<size_t>(i)].Id);
        // A product the store does not know leaves its card as it was, and the loop goes on to the
        // next.
        if (!product) continue;
        auto* card = GooglePanel->Child("ButtonChip" + std::to_string(i + 1));
        if (!card) continue;
        // The lookups return plain nodes, so the casts guard against a missing child or one that
        // is not a label. The title is taken as it comes, but an empty price text is skipped so
        // that a card does not lose its price.
        if (auto* title = dynamic_cast<Engine::Label*>(card->Child("LabelTitle")))
            title->SetText(product->LocalizedTitle);
        if (auto* price = dynamic_cast<Engine::Label*>(card->Find("Price/LabelPrice")))
            if (!product->LocalizedPriceString.empty()) price->SetText(product->LocalizedPriceString);
    }
}

void DialogShop::StartHide(Engine::Node* panel) {
    if (!panel) return;
    // The wait is started on the panel itself under a fixed name, so the notices are timed
    // separately. It only deactivates the panel, which can therefore be shown again.
    Engine::Sequences().Restart(panel, "StartHide").Wait(3).Do([panel] { panel->SetActive(false); });
}

void DialogShop::ShowRestartNotice() {
    if (!PanelReStart) return;
    PanelReStart->SetActive(true);
    // Moves the notice behind its siblings in order, so that it is drawn over them, including
    // whatever was added after it was built.
    PanelReStart->SetAsLastSibling();
    StartHide(PanelReStart);
}

void DialogShop::ShowChannelClosed() {
    if (!PanelMOLError) return;
    // This notice is a child of the shop's panel, unlike the restart notice, so it disappears with
    // the shop if that is closed before the wait ends.
    PanelMOLError->SetActive(true);
    PanelMOLError->SetAsLastSibling();
    StartHide(PanelMOLError);
}

void DialogShop::Purchase(const std::string& sku) {
    // Only writes the sku to the log; the pack cards buy through IAPManager and do not come this
    // way.
    Platform::Log::Write("DialogShop::Purchase " + sku);
}

void DialogShop::Consume(const std::string&) {}

void DialogShop::UpdateStoreData() {}
