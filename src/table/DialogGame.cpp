/*
 * Builds the card table's nodes, keeps them up to date in Update and answers the table's own
 * presses; the current table is published through `reference`. Build follows a fixed order, since
 * the action bar and the social parts work on nodes made before them. Update derives the visible
 * controls from the seats and the game manager, and runs the timed step that GameState selects.
 * Seat numbers and display places are different things: RotatePlayer turns the seat views until
 * the local seat is at the bottom, and mRatateAddValue keeps that turn until RotatePlayerBack
 * undoes it.
 */
#include "table/DialogGame.h"
#include "core/DialogWaiting.h"
#include "core/GameManager.h"
#include "core/GameLanguage.h"
#include "core/Ui.h"
#include "engine/Input.h"
#include "engine/Scene.h"
#include "net/Guard.h"
#include "net/TcpWeb.h"
#include "table/TableRequests.h"
#include "seat/BunnyGirl.h"
#include "core/GameSound.h"
#include "seat/ItemPlayer.h"
#include "seat/ItemWinner.h"
#include "seat/PanelMoney.h"
#include "social/PanelPlayerInfo.h"
#include "table/ActionBar.h"
#include "table/TableButtons.h"
#include "table/GameTypeChooser.h"
#include "table/PanelHandHistory.h"
#include "table/TableKeys.h"
#include "table/ItemCalculator.h"
#include "social/ItemChat.h"
#include "social/ItemEmotion.h"
#include "social/ItemGift.h"
#include "social/ItemTicker.h"
#include "social/PanelEmotion.h"
#include "social/PanelGameChat.h"
#include "social/PanelTicker.h"
#include "table/TableSocial.h"
#include "core/ScreenColors.h"

#include <functional>
#include <limits>
#include <stdexcept>

// Null before a table is constructed and after the current one is destroyed, so code that may run
// at such a time has to test it.
DialogGame* DialogGame::reference = nullptr;

// For callers that cannot go on without a table, such as the deal handlers: they get an exception
// instead of a null pointer. Button presses test `reference` themselves and simply do nothing.
DialogGame& DialogGame::Built() {
    if (!reference) throw std::runtime_error("the card table is not built");
    return *reference;
}

using Engine::Color;
using Engine::Vec2;

namespace {

// The nine places around the felt; 4 is the bottom place, 0 and 8 sit by the dealer.
constexpr Vec2 kPlaces[DialogGame::SeatCount] = {{-330, 200},  {-520, 50}, {-470, -130},
                                                 {-250, -225}, {0, -240},  {250, -225},
                                                 {470, -130},  {520, 50},  {330, 200}};
// Each place's bet: towards the pot, the lower three in a row just above the
// action bar, none under a seat's picture or cards.
constexpr Vec2 kBets[DialogGame::SeatCount] = {{-190, 70}, {-295, 25}, {-310, -30}, {-215, -68}, {0, -68},
                                               {215, -68}, {310, -30}, {295, 25},   {190, 70}};
constexpr Vec2 kPotPoint{0, 40};
// The action bar's row and the place of the table's notices.
constexpr Vec2 kActionBarAt{0, -120};
constexpr Vec2 kNoticeAt{0, 120};

// Compares against the limit divided by k, so the overflowing product is never computed. With k =
// 200, any v above 46,116,860,184,273,879 returns the largest value. k must be positive: zero
// would divide by zero, and a negative k would turn the comparisons round.
int64_t SaturatingTimes(int64_t v, int64_t k) {
    if (v > std::numeric_limits<int64_t>::max() / k) return std::numeric_limits<int64_t>::max();
    if (v < std::numeric_limits<int64_t>::min() / k) return std::numeric_limits<int64_t>::min();
    return v * k;
}

} // namespace

DialogGame::DialogGame() {
    reference = this;
}

DialogGame::~DialogGame() {
    // If a newer table has already taken the pointer, the older one must leave it alone when it is
    // destroyed.
    if (reference == this) reference = nullptr;
}

// ---------------------------------------------------------------- layout

void DialogGame::Build() {
    // The order of creation is also the order of stacking: background and felt come first, and
    // what is made later lies over them.
    Ui::Panel(Panel, "Background", "table/background", {0, 0}, {1280, 720});
    Ui::Panel(Panel, "Table", "table/felt", {0, -20}, {1100, 560});
    auto* dealer = Ui::Panel(Panel, "Dealer", "dealer/open", {0, 250}, {200, 230});
    dealer->RaycastTarget = false;
    BunnyGirl::Attach(dealer);
    GirlHand = Panel->Add<Engine::Node>("GirlHand");
    GirlHand->SetLocalPosition({0, 150});
    GirlHand->SetSize({0, 0});
    BuildPanels();
    BuildSeats();
    // Made after the seats, so the emotions, stickers and gifts placed under this node lie over
    // the seat views.
    DeckParent = Panel->Add<Engine::Node>("DeckParent");
    DeckParent->SetSize({0, 0});
    BuildControls();
    BuildNotices();
    // Needs the nodes from BuildControls. It also adds the ItemCalculator to PanelNumber, which
    // the registration for Escape further down looks up, so it cannot move below that.
    ActionBar::Build(*this);
    GameTypeChooser::Build(*this);

    auto* templates = Panel->Add<Engine::Node>("Templates");
    // The holder is switched off, so the templates under it are never seen themselves; they serve
    // only as sources for copies.
    templates->SetActive(false);
    auto* chip = Ui::Panel(templates, "prefabMoney", "chip/1", {0, 0}, {34, 34});
    chip->RaycastTarget = false;
    // Copies in play are scattered over the table, and the clearing methods find them by tag
    // alone. ClearRoom and ClearItemDeckSmall use the same word, so it must match in all of them.
    chip->SetTag("ItemMoney");
    prefabMoney = chip;
    auto* card = Ui::Panel(templates, "ItemDeckSmall", "card/back", {0, 0}, {30, 42});
    card->RaycastTarget = false;
    card->SetTag("ItemDeckSmall");
    ItemDeckSmall = card;
    ItemWinnerPrefab = ItemWinner::MakeTemplate(templates);
    ItemWinnerPrefab->SetTag("ItemWinner");
    auto* amount =
        Ui::Fill(templates, "WinnerAmount", Color(0.05f, 0.03f, 0.02f, 0.95f), {0, 0}, {156, 52}, 12);
    Ui::Fill(amount, "Edge", Color::Rgb(0xffd34d), {0, 0}, {156, 52}, 12)
        ->SetColor(Color::Rgb(0xffd34d, 0.25f));
    auto* gain = Ui::Text(amount, "LabelAmount", "", {0, 0}, {148, 44}, 26, Color::Rgb(0xffd34d));
    gain->SetBold(true);
    gain->SetOutline(true);
    WinnerAmountPrefab = amount;
    // The seats were built before the templates: hand them their copies' sources now.
    for (auto* p : Players) {
        p->prefabMoney = prefabMoney;
        p->ItemDeckSmall = ItemDeckSmall;
    }
    // Chat, palettes and the gestures' templates, over everything else on the table.
    TableSocial::Build(*this);
    PanelHandHistory::Build(*this);
    TableKeys::AddHints(*this);

    // What Escape closes at the table, topmost first; the game-type choice runs
    // on its own countdown and stays.
    if (auto* calc = PanelNumber->GetComponent<ItemCalculator>())
        Overlays::Add(PanelNumber, [calc] { calc->Hide(); });
    for (auto* n : {PanelWait, PanelMoneyError, PanelMoneyOver, PanelLevelOver, PanelIpFull, PanelPlayerFull,
                    PanelSpecialPlay})
        Overlays::Add(n, nullptr);
}

void DialogGame::BuildPanels() {
    // Places of the chips and bets, indexed by display position; the pot is slot 9.
    auto* places = Panel->Add<Engine::Node>("Places");
    places->SetSize({0, 0});
    // The arrays are indexed by display place and their nodes stay where they are when the seats
    // turn. Code that holds a seat number has to convert it with DisplayPosition before it picks
    // an anchor here.
    for (int p = 0; p < SeatCount; ++p) {
        const std::string n = std::to_string(p);
        const Vec2 bet = kBets[p];
        auto* anchor = places->Add<Engine::Node>("PlayersPosition" + n);
        anchor->SetLocalPosition(kPlaces[p]);
        anchor->SetSize({0, 0});
        PlayersPosition[p] = anchor;
        auto* winner = places->Add<Engine::Node>("WinnerPosition" + n);
        winner->SetLocalPosition(kPlaces[p]);
        winner->SetSize({0, 0});
        WinnerPosition[p] = winner;
        auto* m0 = places->Add<Engine::Node>("Moneys0" + n);
        m0->SetLocalPosition(kPlaces[p]);
        m0->SetSize({0, 0});
        Moneys0[p] = m0;
        auto* m1 = places->Add<Engine::Node>("Moneys1" + n);
        // The bet panel's chip picture also stands 48 to the left of the centre, so chips sent to
        // this anchor land on the picture and leave the digits free.
        m1->SetLocalPosition({bet.X - 48, bet.Y});
        m1->SetSize({0, 0});
        Moneys1[p] = m1;

        auto* panel =
            Ui::Fill(places, "PanelMoney" + n, Color(0.04f, 0.02f, 0.01f, 0.72f), bet, {128, 32}, 16);
        Ui::Panel(panel, "Chip", "chip/2", {-48, 0}, {30, 30})->RaycastTarget = false;
        auto* label = Ui::Text(panel, "LabelMoney", "", {12, 1}, {96, 28}, 19, ScreenColors::Cream);
        label->SetBold(true);
        panel->SetActive(false);
        PanelMoney[p] = panel;
        LabelMoney[p] = label;
    }
    auto* pot = Ui::Fill(places, "PanelMoney9", Color(0.04f, 0.02f, 0.01f, 0.78f), kPotPoint, {210, 46}, 23);
    Ui::Panel(pot, "Chip", "chip/stack", {-80, 2}, {46, 46})->RaycastTarget = false;
    auto* potLabel = Ui::Text(pot, "LabelMoney", "0", {18, 1}, {160, 40}, 26, Color::Rgb(0xffd34d));
    potLabel->SetBold(true);
    pot->SetActive(false);
    // The pot shares the arrays with the bets but lies past the seats. Loops up to SeatCount do
    // not reach it, which is why ClearRoom resets it on its own.
    PanelMoney[PotSlot] = pot;
    LabelMoney[PotSlot] = potLabel;
    MoneysCenter = places->Add<Engine::Node>("MoneysCenter");
    // Pot chips gather on the stack beside the pot amount, never over its digits.
    MoneysCenter->SetLocalPosition({kPotPoint.X - 80, kPotPoint.Y + 2});
    MoneysCenter->SetSize({0, 0});

    // The one-card game's prize caption, between the pot and the dealer.
    LabelGame1Deck1A = Ui::Text(Panel, "LabelGame1Deck1A", Ui::Tr("TableOneCardTop"), {0, 124}, {280, 20}, 16,
                                Color(1, 1, 1, 0.8f));
    LabelGame1Deck1B = Ui::Text(Panel, "LabelGame1Deck1B", "", {0, 99}, {240, 30}, 26, Color::Rgb(0xffd34d));
    LabelGame1Deck1B->SetBold(true);
    LabelGame1Deck1B->SetOutline(true);
    LabelGame1Deck1C = Ui::Text(Panel, "LabelGame1Deck1C", Ui::Tr("TableOneCardBottom"), {0, 75}, {200, 18},
                                15, Color(1, 1, 1, 0.7f));
    // Hidden until UpdateRoomDetail meets a room of level 11; ClearRoom hides the three again.
    for (auto* l : {LabelGame1Deck1A, LabelGame1Deck1B, LabelGame1Deck1C})
        l->SetActive(false);
}

void DialogGame::BuildSeats() {
    auto* seats = Panel->Add<Engine::Node>("Seats");
    seats->SetSize({0, 0});
    using Click = void (DialogGame::*)();
    // Entry s has to be the handler of seat s, because the loop below picks by index and the
    // handler carries the seat number that is requested.
    static constexpr Click kSit[SeatCount] = {
        &DialogGame::OnClickSit0, &DialogGame::OnClickSit1, &DialogGame::OnClickSit2,
        &DialogGame::OnClickSit3, &DialogGame::OnClickSit4, &DialogGame::OnClickSit5,
        &DialogGame::OnClickSit6, &DialogGame::OnClickSit7, &DialogGame::OnClickSit8};
    for (int s = 0; s < SeatCount; ++s) {
        auto* seat = seats->Add<Engine::Node>("ItemPlayer" + std::to_string(s));
        // Seat s starts at place s. This unturned layout is what RotateMoves counts from and what
        // RotateBackMoves returns to.
        seat->SetLocalPosition(kPlaces[s]);
        auto* view = ItemPlayer::Build(seat, s);
        view->prefabMoney = prefabMoney;
        view->ItemDeckSmall = ItemDeckSmall;
        // The member pointer is copied for each seat, so the closure does not refer to the loop
        // variable, which is gone by the time of a press.
        const Click click = kSit[s];
        view->ButtonSit->OnClick = [this, click] { (this->*click)(); };
        // The seat view decides when its time is up; the table only closes the bar and sends
        // nothing from here.
        view->OnTurnTimeUp = [this] { HideActionBar(); };
        view->OnPlayerPicked = [this](const ItemPlayer& picked) { ShowPlayerInfo(picked); };
        Players[s] = view;
    }
}

// Makes the table's controls and leaves those that depend on the state of play hidden. Update
// shows the sit, stand, show-card and game master controls, and ActionBar the turn's buttons. The
// sizes of the raise pad, its warning and the show-or-keep question are provisional, since
// ActionBar::Build sets the final ones afterwards.
void DialogGame::BuildControls() {
    // The room line and the leave and stand controls.
    auto* bar = Ui::Fill(Panel, "RoomBar", Color(0, 0, 0, 0.45f), {-330, 328}, {430, 44}, 22);
    LabelDetail =
        Ui::Text(bar, "LabelDetail", "", {0, 0}, {400, 40}, 20, ScreenColors::Cream, Engine::Align::Left);
    LabelDetail->SetBold(true);
    ButtonBackToLobby = Ui::Button(Panel, "ButtonBackToLobby", "icon/back", "", {-598, 322}, {64, 64},
                                   [this] { OnClickBackToLobby(); });
    // The settings open over the table; the hand goes on under them.
    Ui::Button(Panel, "ButtonSettings", "icon/settings", "", {340, 325}, {54, 54}, [] {
        Sound().PlaySoundButton();
        Screens::Show(ScreenId::Settings);
    });
    ButtonStand = Ui::Button(
        Panel, "ButtonStand", "button/red", Ui::Tr("TableStand"), {540, 325}, {170, 56},
        [this] { OnClickStand(); }, 22);
    ButtonStand->SetActive(false);
    ButtonSitNow = Ui::Button(Panel, "ButtonSitNow", "button/gold", Ui::Tr("TableSitNow"), {520, -315},
                              {220, 64}, {}, 22);
    // The leading :: is needed: inside DialogGame the plain name means the node member, not the
    // component class. The same holds for the other components added in this method.
    ButtonSitNow->AddComponent<::ButtonSitNow>();
    ButtonSitNow->SetActive(false);
    // The one-card game's show-my-card control, where the sit control stands
    // for a player who is not seated; shown while the local seat's own is.
    ButtonOpen1Deck = Ui::Button(Panel, "ButtonOpen1Deck", "button/gold", Ui::Tr("TableShowMyCard"),
                                 {520, -315}, {220, 64}, {}, 22);
    ButtonOpen1Deck->AddComponent<::ButtonOpen1Deck>();
    ButtonOpen1Deck->SetActive(false);

    // The game master's tools, beside the dealer; only for a game master.
    PanelGM = Panel->Add<Engine::Node>("PanelGM");
    PanelGM->SetSize({0, 0});
    PanelGM->SetLocalPosition({250, 325});
    auto* gmResult = Ui::Button(PanelGM, "ButtonGMResult", "button/grey", Ui::Tr("TableGMResult"), {-90, 0},
                                {84, 40}, {}, 15);
    gmResult->AddComponent<::ButtonGMResult>();
    auto* gmOn =
        Ui::Button(PanelGM, "ButtonGMInRoomOn", "button/grey", Ui::Tr("TableGMOn"), {0, 0}, {84, 40}, {}, 15);
    gmOn->AddComponent<::ButtonGMInRoom>()->type = 1;
    auto* gmOff = Ui::Button(PanelGM, "ButtonGMInRoomOff", "button/grey", Ui::Tr("TableGMOff"), {90, 0},
                             {84, 40}, {}, 15);
    gmOff->AddComponent<::ButtonGMInRoom>()->type = 0;
    LabelGM = Ui::Text(PanelGM, "LabelGM", "", {0, -36}, {270, 22}, 13, Color(1, 1, 1, 0.8f));
    PanelGM->SetActive(false);

    // The action bar of the local player's turn: one row on the felt above the
    // local seat, between the lower seats' pictures and clear of their cards.
    auto* actions = Panel->Add<Engine::Node>("ActionBar");
    actions->SetLocalPosition(kActionBarAt);
    actions->SetSize({0, 0});
    const Vec2 button{120, 56};
    ButtonFold =
        Ui::Button(actions, "ButtonFold", "button/red", Ui::Tr("TableFold"), {-126, 0}, button, {}, 22);
    // Check and Call share the middle place, because a turn offers one or the other;
    // ActionBar::OnTurnStart switches between them.
    ButtonCheck =
        Ui::Button(actions, "ButtonCheck", "button/blue", Ui::Tr("TableCheck"), {0, 0}, button, {}, 22);
    ButtonCall =
        Ui::Button(actions, "ButtonCall", "button/green", Ui::Tr("TableCall"), {0, 0}, button, {}, 22);
    // The amount to call under the word.
    if (auto* word = ButtonCall->Find("Label")) word->SetLocalPosition({0, 9});
    LabelCallAmount = Ui::Text(ButtonCall, "LabelAmount", "", {0, -13}, {112, 22}, 16, ScreenColors::Cream);
    LabelCallAmount->SetBold(true);
    LabelCallAmount->SetOutline(true);
    LabelCallAmount->SetActive(false);
    ButtonRaise =
        Ui::Button(actions, "ButtonRaise", "button/gold", Ui::Tr("TableRaise"), {126, 0}, button, {}, 22);
    PanelNumber =
        Ui::Fill(actions, "PanelNumber", Color(0.05f, 0.03f, 0.02f, 0.9f), {0, 200}, {340, 160}, 16);
    LabelNumber = Ui::Text(PanelNumber, "LabelNumber", "0", {0, 50}, {300, 40}, 30, Color::Rgb(0xffd34d));
    PanelWarning = Ui::Fill(actions, "PanelWarning", Color(0.6f, 0.1f, 0.1f, 0.9f), {0, 100}, {300, 40}, 12);
    ButtonOpen =
        Ui::Button(actions, "ButtonOpen", "button/green", Ui::Tr("TableShowCards"), {-66, 0}, button);
    ButtonClose =
        Ui::Button(actions, "ButtonClose", "button/grey", Ui::Tr("TableKeepCards"), {66, 0}, button);
    LabelShowDeck = Ui::Text(actions, "LabelShowDeck", "", {0, 100}, {340, 30}, 20);
    // The label is cast to its base class because all elements of a braced list in such a loop
    // must have one type.
    for (auto* n : {ButtonFold, ButtonCheck, ButtonCall, ButtonRaise, PanelNumber, PanelWarning, ButtonOpen,
                    ButtonClose, static_cast<Engine::Node*>(LabelShowDeck)})
        n->SetActive(false);

    // The game-type choice above the action bar; its notices in the notice place.
    PanelGameType =
        Ui::Fill(Panel, "PanelGameType", Color(0.05f, 0.03f, 0.02f, 0.9f), {0, 95}, {520, 220}, 18);
    PanelGameTypeWaiting =
        Ui::Fill(Panel, "PanelGameTypeWaiting", Color(0.05f, 0.03f, 0.02f, 0.9f), kNoticeAt, {420, 100}, 18);
    PanelGameTypeResult =
        Ui::Fill(Panel, "PanelGameTypeResult", Color(0.05f, 0.03f, 0.02f, 0.9f), kNoticeAt, {420, 100}, 18);
    LabelGameType1 = Ui::Text(Panel, "LabelGameType1", "", {0, -150}, {300, 30}, 20, ScreenColors::Cream);
    LabelGameType2 = Ui::Text(Panel, "LabelGameType2", "", {0, -150}, {300, 30}, 20, ScreenColors::Cream);
    LabelGameType4 = Ui::Text(Panel, "LabelGameType4", "", {0, -150}, {300, 30}, 20, ScreenColors::Cream);
    LabelGameType5 = Ui::Text(Panel, "LabelGameType5", "", {0, -150}, {300, 30}, 20, ScreenColors::Cream);
    for (Engine::Node* n :
         {PanelGameType, PanelGameTypeWaiting, PanelGameTypeResult,
          static_cast<Engine::Node*>(LabelGameType1), static_cast<Engine::Node*>(LabelGameType2),
          static_cast<Engine::Node*>(LabelGameType4), static_cast<Engine::Node*>(LabelGameType5)})
        n->SetActive(false);

    // The hand-ranking help.
    auto* help = Ui::Fill(Panel, "PanelHelp", Color(0.05f, 0.03f, 0.02f, 0.92f), {0, 0}, {520, 420}, 16);
    // Row centres go down from 150 to -150 in steps of 60. At 52 high, the rows keep 8 between
    // them and all six fit into the panel's height of 420.
    for (int i = 0; i < 6; ++i)
        HelpHighLight[i] = Ui::Fill(help, "HelpHighLight" + std::to_string(i), Color(1, 0.85f, 0.3f, 0.25f),
                                    {0, 150 - 60.f * i}, {480, 52}, 10);
    help->SetActive(false);
}

// Makes a hidden notice that is ready for ShowNotice, which looks for the ::PanelMoney component
// added here. The component gets the notice as its Panel, and the :: keeps it apart from the array
// member of the same name.
Engine::Node* DialogGame::MakeNotice(const std::string& name, const Ui::Caption& text, Color tint) {
    // Between the pot and the dealer: never over the action bar or a seat.
    auto* notice = Ui::Fill(Panel, name, Color(0.06f, 0.03f, 0.02f, 0.92f), kNoticeAt, {500, 100}, 20);
    Ui::Fill(notice, "Edge", tint, {0, 42}, {460, 6}, 3);
    auto* label = Ui::Text(notice, "LabelText", text, {0, -4}, {470, 80}, 24, Color::White());
    label->SetBold(true);
    auto* hider = notice->AddComponent<::PanelMoney>();
    hider->Panel = notice;
    notice->SetActive(false);
    return notice;
}

void DialogGame::BuildNotices() {
    const Color red = Color::Rgb(0xd93a3a), gold = Color::Rgb(0xf0a81c);
    PanelWait = MakeNotice("PanelWait", Ui::Tr("TableWait"), gold);
    PanelMoneyError = MakeNotice("PanelMoneyError", Ui::Tr("TableMoneyError"), red);
    PanelMoneyOver = MakeNotice("PanelMoneyOver", Ui::Tr("TableMoneyOver"), red);
    PanelLevelOver = MakeNotice("PanelLevelOver", Ui::Tr("TableLevelOver"), red);
    PanelIpFull = MakeNotice("PanelIpFull", Ui::Tr("TableIpFull"), red);
    PanelPlayerFull = MakeNotice("PanelPlayerFull", Ui::Tr("TablePlayerFull"), red);
    PanelSpecialPlay = MakeNotice("PanelSpecialPlay", Ui::Tr("TableSpecialPlay"), gold);

    // A short celebration when the player's level rises: rays, a star and the new level.
    PanelLevelUp = Panel->Add<Engine::Node>("PanelLevelUp");
    PanelLevelUp->SetLocalPosition(kNoticeAt);
    PanelLevelUp->SetSize({420, 100});
    // The rays are made before the plate so that they lie behind it. CelebrateLevelUp finds them
    // by the name "Rays" as a direct child of the panel, so neither the name nor the parent may
    // change alone.
    auto* rays = Ui::Panel(PanelLevelUp, "Rays", "winner/rays", {0, 0}, {240, 240});
    rays->SetColor(Color(1, 0.85f, 0.3f, 0.7f));
    rays->RaycastTarget = false;
    auto* plate = Ui::Fill(PanelLevelUp, "Plate", Color(0.06f, 0.03f, 0.02f, 0.9f), {0, 0}, {420, 100}, 20);
    plate->RaycastTarget = false;
    Ui::Fill(plate, "Edge", gold, {0, 42}, {380, 6}, 3);
    auto* star = Ui::Fill(plate, "Star", Color::Rgb(0x2f7de1), {-150, -4}, {64, 64}, 32);
    LabelLevelUp = Ui::Text(star, "LabelLevel", "", {0, 1}, {60, 56}, 28, Color::White());
    LabelLevelUp->SetBold(true);
    auto* title =
        Ui::Text(plate, "LabelTitle", Ui::Tr("TableLevelUp"), {40, -4}, {300, 60}, 34, Color::Rgb(0xffd34d));
    title->SetBold(true);
    title->SetOutline(true);
    PanelLevelUp->SetActive(false);
}

// ---------------------------------------------------------------- show and hide

void DialogGame::Show() {
    Waiting().Hide();
    Panel->SetActive(true);
    PanelWait->SetActive(false);
    ButtonBackToLobby->SetActive(true);
    for (Engine::Node* n :
         {PanelGameType, PanelGameTypeResult, PanelGameTypeWaiting,
          static_cast<Engine::Node*>(LabelGameType1), static_cast<Engine::Node*>(LabelGameType2),
          static_cast<Engine::Node*>(LabelGameType4), static_cast<Engine::Node*>(LabelGameType5)})
        n->SetActive(false);
    Sound().PlaySoundPopup();
    // Until a seat is taken -1 stands for no seat, and the range tests in Update and in ActionBar
    // rely on it.
    TheGame().MyPlayerID = -1;
    // A new visit starts with no hands behind it.
    History.Clear();
    EmoButton->SetActive(false);
    TickerButton->SetActive(false);
    // A request to leave that remained from an earlier visit would otherwise close this one, as
    // soon as the wait in RotatePlayerBack ends.
    TheGame().RequestExitRoom = false;
    for (auto* p : Players) {
        p->BGRank->SetActive(false);
        p->NumberRankBG->SetActive(false);
    }
    ShowCompleted();
}

// Setting IsShowing is what lets Update and NextDue work, so it comes after the reset in Show.
// Gifts that remained from before are removed at the same time.
void DialogGame::ShowCompleted() {
    IsShowing = true;
    Engine::TheScene().DestroyAllWithTag("ItemGift");
}

// The wish to return to the lobby is stored in a member because HideCompleted, which acts on it,
// takes no argument.
void DialogGame::Hide(bool hidetolobby) {
    HideToLobby = hidetolobby;
    HideCompleted();
}

void DialogGame::HideCompleted() {
    Panel->SetActive(false);
    IsShowing = false;
    // The lobby is opened only on request and only if the top bar exists; otherwise the table just
    // disappears.
    if (HideToLobby && Screens::Get(ScreenId::TopBar)) {
        Screens::Show(ScreenId::TopBar);
        Screens::OpenLobbyPanel(ScreenId::RoomList);
    }
    // The table chat closes with the table and forgets the visit.
    if (auto* chat = PanelGameChat::Instance) {
        chat->Hide();
        chat->ResetChat();
    }
    Engine::TheScene().DestroyAllWithTag("ItemChat");
    // So does the hand history.
    if (PanelHandHistory::reference) PanelHandHistory::reference->Hide();
    History.Clear();
}

// Empties the room before hiding it, and passes false so that the room list is not opened. Calling
// it with no table on show does nothing.
void DialogGame::CloseForSessionEnd() {
    if (!IsShowing) return;
    ClearRoom();
    Hide(false);
}

// The short way out: unlike Hide, it neither opens the lobby nor resets the table chat, but it
// clears the hand history as well.
void DialogGame::Hide2() {
    HideCompleted2();
}

void DialogGame::HideCompleted2() {
    Panel->SetActive(false);
    IsShowing = false;
    History.Clear();
}

// ---------------------------------------------------------------- per frame

double DialogGame::NextDue() const {
    // The timed deal and collect steps; all else here follows what a word or a press changed.
    if (IsShowing && (GameState == 13 || GameState == 80)) return static_cast<double>(mTimer) + 1.0;
    // The waits here must agree with those in Update, or the step would be announced at the wrong
    // time. With mTimer at 20, state 16 is due at 20.5 and states 13 and 80 at 21.
    if (IsShowing && GameState == 16) return static_cast<double>(mTimer) + 0.5;
    // Infinity tells the caller that no timed step is pending.
    return std::numeric_limits<double>::infinity();
}

void DialogGame::Update() {
    if (!IsShowing) return;
    try {
        TableKeys::Update(*this);
        auto& gm = TheGame();
        const bool seated = CheckPlaying() != -1;
        // The comparison is strict, so a player holding exactly MinBet is offered no seat; neither
        // is one who already sits.
        const bool offerSeats = gm.Money > MinBet && !seated;
        for (auto* p : Players)
            p->ButtonSit->SetActive(offerSeats && p->FacebookID == "x");
        ButtonSitNow->SetActive(offerSeats && CheckFree() != -1);
        // Derived from the seats on each pass, so the button follows the player sitting down or
        // standing up without a call from elsewhere.
        ButtonStand->SetActive(seated);
        // The table's show control follows the local seat's own.
        const int me = gm.MyPlayerID;
        const bool canShow = me >= 0 && me < SeatCount && Players[me]->ButtonShow1Card &&
                             Players[me]->ButtonShow1Card->ActiveSelf();
        // Written only on a change, like the game master's panel and text below, so an unchanged
        // table is not touched on each pass.
        if (ButtonOpen1Deck->ActiveSelf() != canShow) ButtonOpen1Deck->SetActive(canShow);
        if (PanelGM->ActiveSelf() != gm.IsGM) PanelGM->SetActive(gm.IsGM);
        if (gm.IsGM && LabelGM->Text() != GameLink().loghack) LabelGM->SetText(GameLink().loghack);
        const bool live = !Screens::Showing(ScreenId::Reconnecting);
        // SetActionBarLive walks whole subtrees, so it runs only when the reconnecting screen
        // appears or goes away, not on each pass.
        if (live != mActionBarLive) SetActionBarLive(live);

        const float now = static_cast<float>(Engine::Now());
        const float elapsed = now - mTimer;
        bool served = false;
        // One step at most is served in a pass, and only after its wait since mTimer has run out.
        // Other values of GameState have no timed step here.
        if (GameState == 13 && elapsed >= 1.0f) {
            GiveDeckToPlayers();
            served = true;
        } else if (GameState == 80 && elapsed >= 1.0f) {
            Give2DeckToPlayers();
            served = true;
        } else if (GameState == 16 && elapsed >= 0.5f) {
            Engine::TheScene().DestroyAllWithTag("ItemDeckSmall");
            served = true;
        }
        if (served) {
            // The reset comes after the step, so a GameState set inside the step is overwritten
            // with 0. An exception in the step skips the reset and leads to the report below.
            GameState = 0;
            mTimer = now;
        }
    } catch (const std::exception& e) {
        Net::ReportFailure("Update()", e.what());
    }
}

// ---------------------------------------------------------------- room line and reset

void DialogGame::UpdateRoomDetail() {
    // The room's name follows the language; the numbers stay as the server sent them.
    Ui::Compose(LabelDetail, [id = RoomID, index = RoomNameIndex, name = RoomName, players = PlayerCount,
                              users = UserCount] {
        // An index of 0 or more picks the name from the language's word list, and a negative one
        // falls back to the name that was stored. The values were captured as copies, so a later
        // change to the room shows only after UpdateRoomDetail is called again.
        const std::string shown = index >= 0 ? GameLanguage::Word(&GameLanguage::RoomName, index) : name;
        return " #" + std::to_string(id) + " : " + shown + " [ " + std::to_string(players) +
               "/9 ] : " + std::to_string(users);
    });
    if (RoomLevel == 11) {
        LabelGame1Deck1A->SetActive(true);
        LabelGame1Deck1B->SetActive(true);
        LabelGame1Deck1C->SetActive(true);
        // The prize shown is 200 times the least bet: a MinBet of 1,000 gives 200,000. The
        // saturating product keeps an extreme bet from wrapping round to a negative prize.
        LabelGame1Deck1B->SetText(ConvertMoney2(SaturatingTimes(MinBet, 200)));
    }
}

// Takes everything that belongs to a room or a hand off the table, while the seat views, anchors
// and controls themselves remain for the next use.
void DialogGame::ClearRoom() {
    Net::Guard("ClearRoom()", [&] {
        LabelMoney[PotSlot]->SetText("0");
        PanelMoney[PotSlot]->SetActive(false);
        auto& scene = Engine::TheScene();
        for (const char* tag : {"ItemChat", "ItemEmotion", "ItemMoney", "ItemMoneyCenter", "ItemWinner",
                                WinnerGainTag, "ItemDeckSmall", "ItemTicker", "ItemGift"})
            scene.DestroyAllWithTag(tag);
        for (int i = 0; i < SeatCount; ++i) {
            // Each seat view resets itself, but the bet panels belong to the table and are cleared
            // beside it. The loop's index means a seat for the first and a place for the other
            // two; since all nine are covered, the turn does not matter.
            Players[i]->ClearAll();
            PanelMoney[i]->SetActive(false);
            LabelMoney[i]->SetText("");
        }
        for (Engine::Node* n :
             {ButtonCall, ButtonCheck, ButtonFold, ButtonRaise, PanelNumber, PanelWait,
              static_cast<Engine::Node*>(LabelGameType1), static_cast<Engine::Node*>(LabelGameType2),
              static_cast<Engine::Node*>(LabelGameType4), static_cast<Engine::Node*>(LabelGameType5),
              static_cast<Engine::Node*>(LabelGame1Deck1A), static_cast<Engine::Node*>(LabelGame1Deck1B),
              static_cast<Engine::Node*>(LabelGame1Deck1C), PanelGameType, PanelGameTypeResult,
              PanelGameTypeWaiting})
            Ui::SetShown(n, false);
        // The raise warning and the show-or-keep choice belong to the hand too.
        for (Engine::Node* n :
             {PanelWarning, ButtonOpen, ButtonClose, static_cast<Engine::Node*>(LabelShowDeck)})
            Ui::SetShown(n, false);
    });
}

// A smaller sweep than ClearRoom: it removes chips and small cards in flight and leaves seats,
// bets, chat and gifts alone.
void DialogGame::ClearItemDeckSmall() {
    Net::Guard("ClearItemDeckSmall()", [&] {
        auto& scene = Engine::TheScene();
        for (const char* tag : {"ItemMoney", "ItemDeckSmall", "ItemMoneyCenter"})
            scene.DestroyAllWithTag(tag);
    });
}

// The guard for seat numbers that come from outside: 0 to 8 pass, while -1 or 9 throws before the
// array is touched. Callers get a reference and need no null test of their own.
ItemPlayer& DialogGame::SeatAt(int32_t seat) {
    if (seat < 0 || seat >= SeatCount)
        throw std::out_of_range("seat " + std::to_string(seat) + " is outside 0 to 8");
    ItemPlayer* view = Players[static_cast<size_t>(seat)];
    if (!view) throw std::runtime_error("seat view " + std::to_string(seat) + " is missing");
    return *view;
}

// Finds the local player's seat by comparing ids, independently of MyPlayerID, and gives -1 when
// no seat matches.
int32_t DialogGame::CheckPlaying() {
    int32_t seat = -1;
    Net::Guard("CheckPlaying()", [&] {
        const auto& me = TheGame().FacebookID;
        for (int s = 0; s < SeatCount; ++s)
            if (Players[s]->FacebookID == me) {
                seat = s;
                // This leaves only the lambda, so the result travels through the captured variable
                // and is returned after the guard.
                return;
            }
    });
    return seat;
}

// Gives the lowest numbered empty seat, or -1 when the table is full; an id of "x" marks a seat as
// empty.
int32_t DialogGame::CheckFree() {
    int32_t seat = -1;
    Net::Guard("CheckFree()", [&] {
        for (int s = 0; s < SeatCount; ++s)
            if (Players[s]->FacebookID == "x") {
                seat = s;
                return;
            }
    });
    return seat;
}

void DialogGame::OpenEmoTicButton() {
    EmoButton->SetActive(true);
    TickerButton->SetActive(true);
}

void DialogGame::CloseEmoTicButton() {
    EmoButton->SetActive(false);
    TickerButton->SetActive(false);
    // A palette left open would outlive its opener.
    if (auto* p = ::PanelEmotion::reference) p->Hide();
    if (auto* p = ::PanelTicker::reference) p->Hide();
}

void DialogGame::OnClickChatButton() {
    Sound().PlaySoundButton();
    PanelChat->SetActive(true);
    if (auto* chat = PanelGameChat::Instance) {
        chat->Show();
        // Opened by its button or by the C key, the panel's line takes what is typed next.
        Engine::Input::Focus(chat->inPutChat);
    }
}

// ---------------------------------------------------------------- chat and gestures

namespace {

// Template of kind `number` (counted from 1).
const Engine::Node& KindOf(const std::vector<Engine::Node*>& kinds, int32_t number, const char* what) {
    // Numbers count from 1 and indexes from 0, so with ten kinds 1 to 10 are accepted and number
    // 10 reads index 9. An empty slot is refused like a number out of range, and both throw before
    // a copy is made.
    if (number < 1 || static_cast<size_t>(number) > kinds.size() || !kinds[static_cast<size_t>(number - 1)])
        throw std::out_of_range(std::string(what) + " " + std::to_string(number) + " is not one of 1 to " +
                                std::to_string(kinds.size()));
    return *kinds[static_cast<size_t>(number - 1)];
}

} // namespace

void DialogGame::ShowChat(int32_t id, const std::string& message, const std::string& facebookName) {
    Net::Guard("ShowChat()", [&] {
        // An id of -1 stands for a speaker without a seat: the line can still enter the chat
        // panel, but no bubble is shown. Any other number outside the seats throws in SeatAt.
        ItemPlayer* seat = id == -1 ? nullptr : &SeatAt(id);
        auto* chat = PanelGameChat::Instance;
        if (!chat) throw std::runtime_error("no table chat");
        // A name that was passed in takes precedence over the seat's own; with neither a name nor
        // a seat, the panel gets no line.
        if (!facebookName.empty())
            chat->AddChat(facebookName, message);
        else if (seat)
            chat->AddChat(seat->FacebookName, message);
        if (!seat || seat->FacebookID == "x") return;
        const int place = DisplayPosition(id);
        Engine::Node* anchor = ChatPosition.at(static_cast<size_t>(place));
        // A seat shows its latest line (the panel keeps them all); the others'
        // bubbles stay, and the new one stands clear of them.
        std::vector<Engine::Node*> showing;
        for (Engine::Node* other : Engine::TheScene().FindAllWithTag("ItemChat")) {
            // Bubbles are made as children of the speaker's seat node, so the parent tells whose
            // they are: the same seat's old bubble goes, and the others are kept as obstacles for
            // the new one.
            if (other->Parent() == seat->GetNode())
                other->Destroy();
            else
                showing.push_back(other);
        }
        Engine::Node* bubble = Engine::TheScene().Instantiate(*ItemChatPrefab, seat->GetNode());
        bubble->SetWorldPosition(anchor->WorldPosition());
        bubble->SetScale(1);
        if (auto* item = bubble->GetComponent<ItemChat>()) {
            item->SetGrow(TableSocial::BubbleGrow(place));
            // The order counts: the bubble gets its text, then moves clear of the others, and
            // points at the seat last, from the place where it ended up.
            item->SetText(message);
            item->StandClear(showing, TableSocial::BubbleTop, TableSocial::BubbleBottom);
            item->PointAt(seat->GetNode()->WorldPosition());
        }
    });
}

void DialogGame::ShowEmotion(int32_t id, int32_t iconid) {
    Net::Guard("ShowEmotion()", [&] {
        const ItemPlayer& seat = SeatAt(id);
        if (seat.FacebookID == "x") return;
        const Engine::Node& kind = KindOf(ItemEmoPrefab, iconid, "emotion");
        Engine::Node* copy = Engine::TheScene().Instantiate(kind, DeckParent);
        // The id is a seat number but the anchors are indexed by place, hence the conversion.
        // Using the id directly would put the emotion at another player once the seats have
        // turned.
        copy->SetWorldPosition(PlayersPosition.at(static_cast<size_t>(DisplayPosition(id)))->WorldPosition());
        copy->SetScale(GestureScale);
        if (auto* item = copy->GetComponent<ItemEmotion>()) item->Play();
    });
}

void DialogGame::ShowTicker(int32_t id, int32_t iconid) {
    Net::Guard("ShowTicker()", [&] {
        const ItemPlayer& seat = SeatAt(id);
        if (seat.FacebookID == "x") return;
        const Engine::Node& kind = KindOf(ItemTickerPrefab, iconid, "sticker");
        Engine::Node* copy = Engine::TheScene().Instantiate(kind, DeckParent);
        if (auto* item = copy->GetComponent<ItemTicker>()) item->SetPic();
        copy->SetWorldPosition(PlayersPosition.at(static_cast<size_t>(DisplayPosition(id)))->WorldPosition());
        copy->SetScale(1);
    });
}

void DialogGame::ShowGift(const std::string& posfbid, const std::string& targetfbid, int32_t iconid) {
    Net::Guard("ShowGift()", [&] {
        // Both seats are looked up before anything is created, so a gift with an unknown sender or
        // receiver leaves no copy on the table.
        int from = -1, to = -1;
        for (int s = 0; s < SeatCount; ++s) {
            const std::string& who = Players[static_cast<size_t>(s)]->FacebookID;
            if (who == "x") continue; // an empty seat is nobody
            if (who == posfbid) from = s;
            if (who == targetfbid) to = s;
        }
        if (from < 0) throw std::runtime_error("the gift's sender " + posfbid + " is not seated");
        if (to < 0) throw std::runtime_error("the gift's receiver " + targetfbid + " is not seated");
        const Engine::Node& kind = KindOf(GiftPrefab, iconid, "gift");
        Engine::Node* copy = Engine::TheScene().Instantiate(kind, DeckParent);
        // Start and target are the seat nodes' own positions, not the fixed anchors, so no
        // conversion from seat to place is needed here.
        copy->SetWorldPosition(Players[static_cast<size_t>(from)]->GetNode()->WorldPosition());
        copy->SetScale(GestureScale);
        if (auto* item = copy->GetComponent<ItemGift>())
            item->Move(Players[static_cast<size_t>(to)]->GetNode()->WorldPosition());
    });
}

void DialogGame::SetActionBarLive(bool live) {
    mActionBarLive = live;
    // A std::function is used because the lambda has to call itself for the children. Hidden nodes
    // are visited too, so a button that is shown later already has the right state.
    const std::function<void(Engine::Node*)> apply = [&](Engine::Node* n) {
        if (!n) return;
        if (auto* b = dynamic_cast<Engine::Button*>(n)) b->SetInteractable(live);
        for (const auto& child : n->Children())
            apply(child.get());
    };
    // The raise pad is included with all its keys, and so is the show-my-card button, although it
    // stands outside the bar.
    for (Engine::Node* n : {ButtonCall, ButtonCheck, ButtonFold, ButtonRaise, PanelNumber, ButtonOpen,
                            ButtonClose, ButtonOpen1Deck})
        apply(n);
}

// Closes the turn's buttons and the raise pad, but leaves the raise warning and the show-or-keep
// choice, which ClearRoom takes down.
void DialogGame::HideActionBar() {
    for (auto* n : {ButtonCall, ButtonCheck, ButtonFold, ButtonRaise, PanelNumber})
        Ui::SetShown(n, false);
}

void DialogGame::CelebrateLevelUp(int32_t level) {
    if (!PanelLevelUp) return;
    LabelLevelUp->SetText(std::to_string(level));
    PanelLevelUp->SetAsLastSibling();
    PanelLevelUp->SetActive(true);
    auto& tweens = Engine::Tweens();
    // An animation still running from an earlier level would go on writing the scale, so it is
    // stopped before the new starting value is set. The rays are treated the same way.
    tweens.Kill(PanelLevelUp);
    PanelLevelUp->SetScale(0.5f);
    tweens.Scale(PanelLevelUp, 1.f, 0.35f).SetEase(Engine::Ease::OutBack);
    if (auto* rays = PanelLevelUp->Child("Rays")) {
        tweens.Kill(rays);
        rays->SetRotation(0);
        // The turn lasts LevelUpTime, the same as the wait below, so the rays keep moving until
        // the panel is hidden.
        tweens.Rotate(rays, -180, LevelUpTime).SetEase(Engine::Ease::Linear);
    }
    Sound().PlaySoundWinner();
    Engine::Sequences().Start(PanelLevelUp, "LevelUp").Wait(LevelUpTime).Do([this] {
        PanelLevelUp->SetActive(false);
    });
}

// Accepts null and then does nothing. A notice without the hiding component is shown all the same,
// but no hiding is started for it.
void DialogGame::ShowNotice(Engine::Node* notice) {
    if (!notice) return;
    notice->SetActive(true);
    if (auto* hider = notice->GetComponent<::PanelMoney>()) hider->StartHide();
}

void DialogGame::ShowPlayerInfo(const ItemPlayer& seat) {
    if (PanelPlayerInfo::reference)
        PanelPlayerInfo::reference->SetValue(seat.FacebookID, seat.FacebookName, seat.Level, seat.Money);
}

// ---------------------------------------------------------------- rotation

int DialogGame::RotateOffset(int mySeat) {
    // The steps that bring the local seat to place 4: seat 7 gives -3 and seat 1 gives 3. Without
    // a valid seat the result is 0 and nothing turns.
    return mySeat >= 0 && mySeat < SeatCount ? BottomPlace - mySeat : 0;
}

std::vector<int> DialogGame::RotateMoves(int seat, int mySeat) {
    std::vector<int> out;
    const int k = RotateOffset(mySeat);
    const int dir = k > 0 ? 1 : -1;
    // Lists the places passed one at a time, so a view travels round the felt instead of cutting
    // across. For seat 1 with the local player in seat 6 there are two steps down, to 0 and then
    // 8. Adding 9 before the second remainder is needed because C++ gives -1 % 9 as -1.
    for (int i = 1; i <= std::abs(k); ++i)
        out.push_back(((seat + dir * i) % 9 + 9) % 9);
    return out;
}

std::vector<int> DialogGame::RotateBackMoves(int seat, int offset) {
    std::vector<int> out;
    // RotateOffset yields -4 to 4 for the nine seats, so other values describe no turn and give no
    // path.
    if (offset == 0 || offset < -4 || offset > 4) return out;
    const int dir = offset > 0 ? 1 : -1;
    // Counts down to 0, so the last entry is the seat's own place. With an offset of -2, seat 1
    // stands at place 8 and goes back over 0 to 1, the reverse of RotateMoves.
    for (int i = std::abs(offset) - 1; i >= 0; --i)
        out.push_back(((seat + dir * i) % 9 + 9) % 9);
    return out;
}

void DialogGame::MoveSeat(int seat, const std::vector<int>& anchors) {
    if (anchors.empty()) return;
    Engine::Node* node = Players[seat]->GetNode();
    auto& tweens = Engine::Tweens();
    // A turn still under way ends where it was going before the next one starts.
    tweens.Kill(node, true);
    // The appended moves run one after another, each taking RotateStep. Seats turn by the same
    // number of steps, so they arrive together.
    auto path = tweens.Sequence(node);
    for (int a : anchors)
        path.Append(
            tweens.Move(node, PlayersPosition.at(static_cast<size_t>(a))->WorldPosition(), RotateStep));
}

void DialogGame::LayOutHands() {
    for (int s = 0; s < SeatCount; ++s)
        Players[s]->SetPlace(DisplayPosition(s));
}

void DialogGame::RotatePlayer() {
    Net::Guard("RotatePlayer()", [&] {
        const int mySeat = TheGame().MyPlayerID;
        // The paths start from the unturned layout, where seat s stands at place s. The turn is
        // stored after them so that RotatePlayerBack can undo exactly this one.
        for (int s = 0; s < SeatCount; ++s)
            MoveSeat(s, RotateMoves(s, mySeat));
        mRatateAddValue = RotateOffset(mySeat);
        // The hands are laid out after the new turn is stored, since their places are asked for
        // through DisplayPosition.
        LayOutHands();
    });
}

void DialogGame::RotatePlayerBack() {
    Net::Guard("RotatePlayerBack()", [&] {
        // While this is set, the presses for standing up and for leaving are ignored; the delayed
        // step below clears it after ExitWait.
        IsRotating = true;
        Engine::Sequences().Start(Panel, "WaitForExitRoom").Wait(ExitWait).Do([this] {
            IsRotating = false;
            auto& gm = TheGame();
            // A request to leave is carried out only here, after the wait, so the seats have time
            // to turn back before the table closes. The flag is cleared first, so it is used once.
            if (gm.RequestExitRoom) {
                gm.RequestExitRoom = false;
                Hide(true);
            }
        });
        for (int s = 0; s < SeatCount; ++s)
            MoveSeat(s, RotateBackMoves(s, mRatateAddValue));
        // Cleared only after the paths back have been worked out from it, and before the hands are
        // laid out for the unturned places.
        mRatateAddValue = 0;
        LayOutHands();
    });
}

// ---------------------------------------------------------------- seats

bool DialogGame::CanSit() const {
    const int64_t money = TheGame().Money;
    // Strictly more than the least bet is required: with a MinBet of 1,000, a player needs at
    // least 1,001 chips.
    return money > 0 && MinBet < money;
}

void DialogGame::OnClickSit(int32_t position) {
    Engine::Sequences().Start(Panel, "OnClickSit").Wait(RequestDelay).Do([this, position] {
        // Tested when the wait ends, not at the press, so a change of chips or room during the
        // delay counts.
        if (!CanSit()) return;
        TableRequests(GameLink()).SendRequestSitPosition(position, RoomID, RoomLevel);
    });
}

void DialogGame::OnClickStand() {
    // Presses are dropped before the sound while the seats turn back, as no further request is
    // wanted in that time.
    if (IsRotating) return;
    Sound().PlaySoundButton();
    Engine::Sequences().Start(Panel, "OnClickStand").Wait(RequestDelay).Do([this] {
        TableRequests(GameLink()).SendRequestStand(RoomID, RoomLevel);
    });
}

void DialogGame::OnClickBackToLobby() {
    if (IsRotating) return;
    Sound().PlaySoundButton();
    Engine::Sequences().Start(Panel, "OnClickBackToLobby").Wait(RequestDelay).Do([this] {
        TableRequests(GameLink()).SendRequestBackToLobby(RoomID, RoomLevel);
        // Both ways out are hidden once the request has gone, so it is not sent again by another
        // press; Show brings the back button up for the next visit.
        ButtonStand->SetActive(false);
        ButtonBackToLobby->SetActive(false);
    });
}
