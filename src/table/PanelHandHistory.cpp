/*
 * Shows the hands kept in the table's HandHistory as a scrolling list in a dialog. Build creates
 * the panel hidden, adds the button that opens it and hooks the history's change callback. Opening
 * the panel, or a change while it is open, leads to Refresh, which destroys the old rows and has
 * AddRow lay out one per record from the top down. Rows are never updated in place: what they show
 * is read from the records again at each rebuild.
 */
#include "table/PanelHandHistory.h"
#include "core/GameLanguage.h"
#include "core/GameSound.h"
#include "core/Money.h"
#include "core/Overlays.h"
#include "core/ScreenColors.h"
#include "core/Ui.h"
#include "engine/Scene.h"
#include "seat/DeckPicture.h"
#include "table/DialogGame.h"
#include "table/HandHistory.h"

#include <algorithm>
#include <ctime>

using Engine::Color;
using Engine::Vec2;

PanelHandHistory* PanelHandHistory::reference = nullptr;

namespace {

constexpr Vec2 kBoxSize{1000, 620};
constexpr Vec2 kListSize{960, 500};
constexpr float kRowGap = 8;
constexpr float kRowMin = 96;
constexpr float kShownLine = 74;
constexpr int kShownPerLine = 2;
constexpr Vec2 kMyCard{32, 45};
constexpr Vec2 kShownCard{26, 36};

const Color Dim = Color(1, 1, 1, 0.62f);
const Color Win = Color::Rgb(0x5fd47a);
const Color Loss = Color::Rgb(0xff6b6b);

std::string ClockText(std::time_t t) {
    std::tm local{};
    localtime_r(&t, &local);
    char buf[16];
    std::strftime(buf, sizeof buf, "%H:%M", &local);
    return buf;
}

// Only a gain gets a plus sign here; zero and losses stay as FormatMoney wrote them.
std::string Signed(int64_t v) {
    const std::string text = FormatMoney(v, MoneyFormat::Grouped);
    return v > 0 ? "+" + text : text;
}

// A hand's cards, small, left to right from `left` at height `y`; returns the right edge.
float Cards(Engine::Node* parent, const HandCards& cards, int count, float left, float y, Vec2 size) {
    // Without a table the picture list is empty, so each card is drawn as a back.
    const auto& pictures =
        DialogGame::reference ? DialogGame::reference->CardTexture : std::vector<std::string>{};
    float x = left + size.X / 2;
    for (int i = 0; i < count; ++i) {
        const int32_t index = DeckPicture::ConvertTextuerCard(cards.Cards[static_cast<size_t>(i)]);
        // The cast turns a negative index into a huge number, so this one comparison catches both
        // ends of the range and falls back to the card back.
        const std::string sprite = static_cast<size_t>(index) < pictures.size()
                                       ? pictures[static_cast<size_t>(index)]
                                       : std::string("card/back");
        auto* card = Ui::Panel(parent, "Card" + std::to_string(i), sprite, {x, y}, size);
        card->RaycastTarget = false; // the list scrolls under it
        x += size.X + 3;
    }
    // The result includes the gap after the last card: three cards 26 wide starting at 0 end at
    // 84, and 87 is returned.
    return x - size.X / 2;
}

} // namespace

PanelHandHistory::~PanelHandHistory() {
    if (reference == this) reference = nullptr;
}

void PanelHandHistory::Build(DialogGame& table) {
    auto* panel = table.Panel->Add<Engine::Node>("PanelHistory");
    panel->SetSize({1280, 720});
    auto* self = panel->AddComponent<PanelHandHistory>();
    reference = self;
    self->mTable = &table;
    self->Panel = panel;
    table.PanelHistory = panel;

    Ui::Shade(panel, 0.55f);
    auto* box = Ui::DialogBox(panel, Ui::Tr("HistoryTitle"), kBoxSize);
    // Title becomes null if the node found there is not a Label.
    self->Title = dynamic_cast<Engine::Label*>(box->Find("Header/LabelTitle"));
    Ui::Button(box, "ButtonClose", "icon/close", "", {kBoxSize.X / 2 - 40, kBoxSize.Y / 2 - 32}, {44, 44},
               [self] { self->Hide(); });
    auto* list = box->Add<Engine::ScrollView>("List");
    list->SetLocalPosition({0, -32});
    list->SetSize(kListSize);
    list->SetColor(Color(0, 0, 0, 0.3f));
    list->SetRadius(14);
    list->Content()->SetSize({kListSize.X, 0});
    self->List = list;
    self->Empty = Ui::Text(box, "LabelEmpty", Ui::Tr("HistoryEmpty"), {0, -32}, {800, 40}, 22, Dim);
    panel->SetActive(false);
    Overlays::Add(panel, [self] { self->Hide(); });

    // The opener, beside the room line.
    table.ButtonHistory = Ui::Button(table.Panel, "ButtonHistory", "icon/history", "", {-84, 327}, {50, 50},
                                     [self] { self->Show(); });
    // A closed panel ignores changes, since Show rebuilds the list anyway.
    table.History.OnChanged = [self] {
        if (self->IsOpen()) self->Refresh();
    };
}

bool PanelHandHistory::IsOpen() const {
    return Panel && Panel->ActiveInHierarchy();
}

void PanelHandHistory::Show() {
    if (!Panel) return;
    Sound().PlaySoundPopup();
    Panel->SetAsLastSibling();
    Panel->SetActive(true);
    Refresh();
    // Opening starts at the newest hand. Refresh alone hands the list its current offset back, so
    // a hand arriving while the panel is open does not send the reader to the top.
    List->ScrollToTop();
}

void PanelHandHistory::Hide() {
    // Tests the panel's own flag, so a repeated call plays no second sound.
    if (!Panel || !Panel->ActiveSelf()) return;
    Sound().PlaySoundButton();
    Panel->SetActive(false);
}

void PanelHandHistory::Refresh() {
    if (!List || !mTable) return;
    Engine::Node* content = List->Content();
    for (const auto& row : content->Children())
        row->Destroy();
    const auto& hands = mTable->History.Hands();
    // Rows run downwards into negative y, starting half a gap below 0. A first row 96 high spans
    // -4 to -100, and the next one starts at -108.
    float top = -kRowGap / 2;
    for (size_t i = 0; i < hands.size(); ++i)
        top -= AddRow(hands[i], i, top) + kRowGap;
    // An empty list needs its own case, because -top would still give the half gap of 4.
    const float height = hands.empty() ? 0 : -top;
    content->SetSize({kListSize.X, height});
    List->ContentHeight = height;
    List->SetScrollOffset(List->ScrollOffset());
    Ui::SetShown(Empty, hands.empty());
    Engine::Node::Touch();
}

// Builds one row and returns its height, which Refresh needs to place the next one. `top` is the
// row's upper edge, while nodes are placed by their centre, hence top - height / 2. `index` only
// names the row and alternates its shade.
float PanelHandHistory::AddRow(const HandRecord& hand, size_t index, float top) {
    // Division rounded up: five shown hands give (5 + 1) / 2 = 3 lines. With none the quotient is
    // 0, and the row still keeps one line for the other columns.
    const int lines = std::max(1, (static_cast<int>(hand.Shown.size()) + kShownPerLine - 1) / kShownPerLine);
    // One line gives 22 + 74 = 96, exactly the minimum; three lines give 244.
    const float height = std::max(kRowMin, 22 + kShownLine * static_cast<float>(lines));
    auto* row = Ui::Fill(List->Content(), "Hand" + std::to_string(index),
                         Color(1, 1, 1, index % 2 == 0 ? 0.07f : 0.035f), {0, top - height / 2},
                         {RowWidth, height}, 12);
    row->SetTag(RowTag);
    const float up = height / 2;
    // Columns are offsets from this left edge, and each label adds half its width to them. The
    // time label, centred at left + 80 and 140 wide, therefore begins at left + 10.
    const float left = -RowWidth / 2;

    // When and where.
    auto* when = Ui::Text(row, "LabelTime", ClockText(hand.Time), {left + 80, up - 20}, {140, 26}, 20,
                          ScreenColors::Cream, Engine::Align::Left);
    when->SetBold(true);
    // With an index the room's name is looked up at each rebuild, so it follows the current
    // language; otherwise the name stored in the record is used.
    const std::string room = hand.RoomNameIndex >= 0
                                 ? GameLanguage::Word(&GameLanguage::RoomName, hand.RoomNameIndex)
                                 : hand.RoomName;
    Ui::Text(row, "LabelRoom", "#" + std::to_string(hand.RoomID) + " " + room, {left + 80, up - 46},
             {140, 22}, 15, Color::White(), Engine::Align::Left);
    Ui::Text(row, "LabelStake", Ui::Tr("HistoryStake") + " " + FormatMoney(hand.MinBet, MoneyFormat::Grouped),
             {left + 80, up - 68}, {140, 20}, 14, Dim, Engine::Align::Left);

    // The player's own hand.
    const float mineLeft = left + 168;
    if (hand.Played) {
        Ui::Text(row, "LabelMine", Ui::Tr("HistoryYourCards"), {mineLeft + 60, up - 14}, {120, 18}, 13, Dim,
                 Engine::Align::Left);
        auto* cards = row->Add<Engine::Node>("MyCards");
        cards->SetSize({0, 0});
        Cards(cards, hand.Mine, hand.CardCount, mineLeft, up - 46, kMyCard);
        // Level and Point mean something only once the hand is rated, so an unrated hand gets an
        // empty caption.
        const std::string caption =
            hand.Mine.Rated ? HandHistory::Caption(hand.Mine.Level, hand.Mine.Point) : "";
        auto* words = Ui::Text(row, "LabelCaption", caption, {mineLeft + 60, up - 80}, {130, 20}, 14,
                               ScreenColors::Gold, Engine::Align::Left);
        words->SetBold(true);
    } else {
        Ui::Text(row, "LabelMine", Ui::Tr("HistoryWatching"), {mineLeft + 60, up - 46}, {120, 22}, 15, Dim,
                 Engine::Align::Left);
    }

    // The hands turned at the showdown, two to a line.
    const float shownLeft = left + 330;
    if (hand.Shown.empty())
        Ui::Text(row, "LabelNoShowdown", Ui::Tr("HistoryNoShowdown"), {shownLeft + 170, up - 46}, {340, 22},
                 15, Dim, Engine::Align::Left);
    for (size_t i = 0; i < hand.Shown.size(); ++i) {
        const HandCards& seat = hand.Shown[i];
        const float x = shownLeft + 180.f * static_cast<float>(i % kShownPerLine);
        const float y = up - 12 - kShownLine * static_cast<float>(i / kShownPerLine);
        auto* block = row->Add<Engine::Node>("Shown");
        block->SetSize({0, 0});
        // The seat number counts only if the player was dealt in; in a watched hand Mine does not
        // describe a hand of theirs.
        const bool mine = hand.Played && seat.Seat == hand.Mine.Seat;
        auto* name = Ui::Text(block, "LabelName", mine ? std::string(Ui::Tr("HistoryYou")) : seat.Name,
                              {x + 85, y - 6}, {170, 18}, 13, Color::White(), Engine::Align::Left);
        name->SetBold(seat.Seat == hand.WinnerSeat);
        if (seat.Seat == hand.WinnerSeat) name->SetColor(ScreenColors::Gold);
        // The caption is placed from the returned edge, so it moves closer in the one-card game.
        const float right = Cards(block, seat, hand.CardCount, x, y - 36, kShownCard);
        const std::string caption = seat.Rated ? HandHistory::Caption(seat.Level, seat.Point) : "";
        Ui::Text(block, "LabelCaption", caption, {right + 58, y - 36}, {108, 20}, 13, ScreenColors::Cream,
                 Engine::Align::Left);
    }

    // The pot, the winner and what it meant for the player.
    const float endLeft = left + 700;
    Ui::Text(row, "LabelPot", Ui::Tr("HistoryPot") + " " + FormatMoney(hand.Pot, MoneyFormat::Grouped),
             {endLeft + 110, up - 20}, {220, 22}, 16, ScreenColors::Gold, Engine::Align::Left)
        ->SetBold(true);
    const std::string winner = hand.Won ? std::string(Ui::Tr("HistoryYou")) : hand.WinnerName;
    Ui::Text(row, "LabelWinner", Ui::Tr("HistoryWinner") + " " + winner, {endLeft + 110, up - 44}, {220, 20},
             14, Color::White(), Engine::Align::Left);
    // A watched hand has no result for the player, and its default Gain of 0 would read as
    // breaking even.
    if (hand.Played) {
        auto* gain = Ui::Text(row, "LabelGain", Signed(hand.Gain), {endLeft + 110, up - 72}, {220, 28}, 22,
                              hand.Gain > 0   ? Win
                              : hand.Gain < 0 ? Loss
                                              : Color::White(),
                              Engine::Align::Left);
        gain->SetBold(true);
        gain->SetOutline(true);
    }
    return height;
}
