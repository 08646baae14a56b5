/*
 * Attaches the behaviour to the table's action-bar nodes, lays out the raise pad, and opens,
 * labels and closes the bar as turns go by. Build works on nodes that DialogGame has already made,
 * and BuildPad fills the plain number panel among them. The class keeps no state of its own:
 * stakes, room and seats are read from the table passed in or from DialogGame::reference.
 * SendAction reports a turn at once, while AnswerRemainOne sends its answer after a short wait.
 */
#include "table/ActionBar.h"
#include "core/GameManager.h"
#include "core/Money.h"
#include "core/Ui.h"
#include "engine/Scene.h"
#include "net/TcpWeb.h"
#include "table/TableRequests.h"
#include "core/GameSound.h"
#include "seat/HidePanelByTime.h"
#include "seat/ItemPlayer.h"
#include "table/TableButtons.h"
#include "table/ButtonRaise.h"
#include "table/BetPad.h"
#include "table/DialogGame.h"
#include "table/ItemCalculator.h"
#include "core/ScreenColors.h"

#include <algorithm>
#include <vector>

using Engine::Color;
using Engine::Vec2;

namespace {

const Color PadInk = Color(0.03f, 0.02f, 0.01f, 0.98f);
const Color KeyFace = Color(1, 1, 1, 0.1f);
const Color TabLit = Color(1, 0.83f, 0.3f, 0.9f);

// The pad stands above the action buttons, in the bar's own space, its lower
// edge clear of the buttons' row.
constexpr Vec2 kPadSize{380, 320};
// The centre lies at 40 + 320 / 2 = 200, which puts the lower edge at 40. The action buttons are
// 56 high around 0 and end at 28, so 12 stays free between them.
constexpr Vec2 kPadCentre{0, 40 + kPadSize.Y / 2};

// Integer division drops the remainder, so only round values read exactly: 500'000 gives "500K",
// but 1'500 would give "1K". Millions are tested first because they would pass the test for
// thousands too.
std::string ChipCaption(int32_t v) {
    if (v >= 1'000'000) return std::to_string(v / 1'000'000) + "M";
    if (v >= 1'000) return std::to_string(v / 1'000) + "K";
    return std::to_string(v);
}

// The button comes back without a click action, and `selected` receives the lit strip at its lower
// edge; the caller binds the one and leaves the other with the calculator.
Engine::Button* Tab(Engine::Node* parent, const std::string& name, const Ui::Caption& caption, Vec2 pos,
                    Engine::Node*& selected) {
    auto* tab = Ui::Button(parent, name, "", caption, pos, {170, 40}, {}, 20);
    tab->SetColor(Color(1, 1, 1, 0.08f));
    tab->SetRadius(12);
    selected = Ui::Fill(tab, "Selected", TabLit, {0, -18}, {150, 4}, 2);
    return tab;
}

} // namespace

// The bar's nodes must exist before this runs, so DialogGame::Build calls it after BuildControls.
// Sizes and places set here replace the ones given there.
void ActionBar::Build(DialogGame& table) {
    table.ButtonCall->AddComponent<::ButtonCall>();
    table.ButtonCheck->AddComponent<::ButtonCheck>();
    table.ButtonFold->AddComponent<::ButtonFold>();
    table.ButtonRaise->AddComponent<::ButtonRaise>();
    table.ButtonOpen->AddComponent<ButtonOpenDeck>();
    table.ButtonClose->AddComponent<ButtonCloseDeck>();
    // The choice's buttons stand where Fold and Call do; the question above them.
    for (auto* b : {table.ButtonOpen, table.ButtonClose})
        if (auto* caption = dynamic_cast<Engine::Label*>(b->Find("Label"))) caption->SetFontSize(17);
    Ui::SetCaption(table.LabelShowDeck, Ui::Tr("TurnShowDeckQuestion"));
    table.LabelShowDeck->SetLocalPosition({0, 100});
    table.LabelShowDeck->SetSize({440, 34});
    table.LabelShowDeck->SetFontSize(20);
    table.LabelShowDeck->SetBold(true);
    table.LabelShowDeck->SetOutline(true);
    table.LabelShowDeck->SetColor(ScreenColors::Cream);
    BuildPad(table);

    // The refusal notice of a raise that does not go above the highest stake.
    auto* warning = table.PanelWarning;
    warning->SetLocalPosition({kPadCentre.X, kPadCentre.Y + kPadSize.Y / 2 + 30});
    warning->SetSize({380, 44});
    auto* text = Ui::Text(warning, "LabelWarning", Ui::Tr("TurnRaiseWarning"), {0, 0}, {370, 40}, 18);
    text->SetBold(true);
    auto* hider = warning->AddComponent<HidePanelByTime>();
    hider->Panel = warning;
}

void ActionBar::BuildPad(DialogGame& table) {
    // The downcast is unchecked: PanelNumber has to remain a Picture, as made by Ui::Fill.
    auto* pad = static_cast<Engine::Picture*>(table.PanelNumber);
    pad->SetLocalPosition(kPadCentre);
    pad->SetSize(kPadSize);
    pad->SetColor(PadInk);
    auto* calc = pad->AddComponent<ItemCalculator>();
    calc->Panel = pad;

    // The amount, large, in an inset at the top.
    auto* inset = Ui::Fill(pad, "Amount", Color(0, 0, 0, 0.55f), {0, 124}, {300, 52}, 12);
    Ui::Panel(inset, "Chip", "chip/stack", {-124, 0}, {38, 38})->RaycastTarget = false;
    auto* amount = table.LabelNumber;
    amount->SetParent(inset, false);
    amount->SetLocalPosition({14, 0});
    amount->SetSize({250, 46});
    amount->SetFontSize(32);
    amount->SetBold(true);
    amount->SetColor(ScreenColors::Gold);
    Ui::Button(pad, "ButtonClosePad", "icon/close", "", {168, 136}, {34, 34}, [calc] { calc->Hide(); });

    calc->ChipPanel = pad->Add<Engine::Node>("ChipPanel");
    calc->ChipPanel->SetSize({0, 0});
    calc->NumberPanel = pad->Add<Engine::Node>("NumberPanel");
    calc->NumberPanel->SetSize({0, 0});
    Tab(pad, "TabChip", Ui::Tr("TurnPadChips"), {-88, 76}, calc->ChipPanelSelected)->OnClick = [calc] {
        calc->OnClickChipPanel();
    };
    Tab(pad, "TabNumber", Ui::Tr("TurnPadKeypad"), {88, 76}, calc->NumberPanelSelected)->OnClick = [calc] {
        calc->OnClickNumberPanel();
    };

    // Chip face: two rows of five chips, small and large, switched by mode
    // buttons, and a clear chip.
    auto* chips = calc->ChipPanel;
    std::vector<Engine::Node*> small, large;
    for (int row = 0; row < 2; ++row) {
        const auto& values = row == 0 ? SmallChips : LargeChips;
        auto* group = chips->Add<Engine::Node>(row == 0 ? "ChipsSmall" : "ChipsLarge");
        group->SetSize({0, 0});
        for (int i = 0; i < 5; ++i) {
            const int32_t v = values[i];
            // Both rows use pictures 1 to 5 and the same positions. The centres run from -140 to
            // 140 in steps of 70, leaving 10 between chips 60 wide.
            auto* chip = Ui::Button(group, "ButtonChip" + std::to_string(v), "chip/" + std::to_string(i + 1),
                                    "", {-140.f + 70.f * i, 22}, {60, 60});
            chip->AddComponent<ButtonChip>()->id = v;
            auto* caption =
                Ui::Text(chip, "Value", ChipCaption(v), {0, -44}, {70, 24}, 18, ScreenColors::Cream);
            caption->SetBold(true);
        }
        (row == 0 ? small : large).push_back(group);
    }
    // The two groups lie on the same spot, so only one may be visible; the small chips come first.
    large.front()->SetActive(false);
    auto* lower = Ui::Button(chips, "ButtonModeSmall", "button/grey", Ui::Tr("TurnPadSmall"), {-118, -62},
                             {120, 40}, {}, 18);
    auto* upper = Ui::Button(chips, "ButtonModeLarge", "button/grey", Ui::Tr("TurnPadLarge"), {0, -62},
                             {120, 40}, {}, 18);
    for (auto* b : {lower, upper}) {
        auto* mode = b->AddComponent<ButtonNumberMode>();
        // Each mode button gets both lists, because a press has to show one group and hide the
        // other. Mode 1 belongs to the small chips.
        mode->Mode = b == lower ? 1 : 2;
        mode->Mode1 = small;
        mode->Mode2 = large;
    }
    auto* clear = Ui::Button(chips, "ButtonChipClear", "button/red", Ui::Tr("TurnPadClear"), {118, -62},
                             {120, 40}, {}, 18);
    // Clearing shares the chip component; its id of -1 cannot collide with a chip value, as those
    // are all positive.
    clear->AddComponent<ButtonChip>()->id = BetPad::ClearChip;
    Ui::Text(chips, "Hint", Ui::Tr("TurnPadHint"), {0, -104}, {340, 30}, 16, Color(1, 1, 1, 0.7f));

    // The one-card game doubles a stake made while the card is face down: the
    // pad says so when the doubled amount takes every chip.
    auto* allIn = Ui::Fill(pad, "PanelAllIn", Color(0.6f, 0.1f, 0.1f, 0.95f), {0, -140}, {360, 34}, 10);
    auto* allInText = Ui::Text(allIn, "LabelAllIn", Ui::Tr("TurnOneCardAllIn"), {0, 0}, {350, 32}, 15);
    allInText->SetBold(true);
    // ShowAllInWarning finds this panel by its name among the pad's nodes, so the name has to stay
    // the same in both places.
    allIn->SetActive(false);

    // Keypad face: 1-9, then clear, 0 and backspace.
    auto* keys = calc->NumberPanel;
    const int32_t layout[12] = {1, 2, 3, 4, 5, 6, 7, 8, 9, BetPad::KeyClear, 0, BetPad::KeyBackspace};
    for (int k = 0; k < 12; ++k) {
        const int32_t id = layout[k];
        const std::string caption = id == BetPad::KeyClear       ? "C"
                                    : id == BetPad::KeyBackspace ? "<"
                                                                 : std::to_string(id);
        // The remainder gives the column and the quotient the row: the 0 key has k = 10, hence
        // column 1 and row 3, which is x = 0 and y = 28 - 150 = -122.
        const Vec2 pos{-110.f + 110.f * (k % 3), 28.f - 50.f * (k / 3)};
        auto* key =
            Ui::Button(keys, "ButtonNumber" + std::to_string(id), "", caption, pos, {100, 44}, {}, 26);
        key->SetColor(id >= 10 ? Color(0.75f, 0.22f, 0.18f, 0.85f) : KeyFace);
        key->SetRadius(10);
        key->AddComponent<ButtonNumber>()->id = id;
    }
    keys->SetActive(false);
    // The keypad and its strip start hidden together, so the lit tab matches the chip face that is
    // open.
    calc->NumberPanelSelected->SetActive(false);
}

void ActionBar::OnTurnStart(DialogGame& table, int32_t choice, int32_t raise) {
    if (choice == 0) {
        table.ButtonCall->SetActive(false);
        table.ButtonCheck->SetActive(true);
    } else if (choice == 1) {
        table.ButtonCall->SetActive(true);
        table.ButtonCheck->SetActive(false);
    }
    table.ButtonFold->SetActive(true);
    if (raise == 1) {
        table.ButtonRaise->SetActive(true);
        // Arms the first of the raise button's two presses again. The flag is cleared when the pad
        // opens, so without this the first press of a later turn would try to send an amount
        // instead of opening the pad.
        if (auto* b = table.ButtonRaise->GetComponent<::ButtonRaise>()) b->showdialognumber = true;
    } else {
        table.PanelNumber->SetActive(false);
        table.ButtonRaise->SetActive(false);
    }
}

void ActionBar::ShowCallAmount(DialogGame& table) {
    auto* label = table.LabelCallAmount;
    if (!label) return;
    // What a call puts in: up to the highest stake, at most the chips left.
    const int64_t owed =
        std::clamp<int64_t>(table.MaxBetRaise - table.MyBet, 0, std::max<int64_t>(0, table.MyMoney));
    label->SetText(FormatMoney(owed, MoneyFormat::Grouped));
    label->SetActive(owed > 0);
    if (auto* word = table.ButtonCall->Find("Label")) word->SetLocalPosition({0, owed > 0 ? 9.f : 2.f});
}

void ActionBar::ShowAllInWarning(DialogGame& table, int64_t amount) {
    auto* warning = table.PanelNumber ? table.PanelNumber->Find("PanelAllIn") : nullptr;
    if (!warning) return;
    const auto* gm = GameManager::reference;
    bool hidden = false;
    // The seat number is -1 while the player has no seat, so the range is tested before it is used
    // as an index.
    if (gm && gm->MyPlayerID >= 0 && gm->MyPlayerID < DialogGame::SeatCount)
        if (auto* me = table.Players[static_cast<size_t>(gm->MyPlayerID)]) hidden = me->Deck1 == "CardBack";
    // Doubled, the stake takes min(amount, chips - amount) more: everything once
    // twice the amount reaches the chips left.
    warning->SetActive(table.RoomLevel == 11 && hidden && amount > 0 && amount >= (table.MyMoney + 1) / 2);
}

void ActionBar::SendAction(const std::string& word) {
    auto* table = DialogGame::reference;
    if (!table) return;
    // The buttons go before the request is sent, so one turn cannot be answered by two presses.
    for (auto* n : {table->ButtonCall, table->ButtonCheck, table->ButtonFold, table->ButtonRaise})
        n->SetActive(false);
    auto* sound = GameSound::reference;
    if (sound) sound->PlaySoundButton();
    TableRequests(GameLink()).SendTurnAction(table->RoomID, table->RoomLevel, TheGame().MyPlayerID, word, 0);
    if (sound) sound->StopSoundTimeWarning();
}

void ActionBar::AnswerRemainOne(Engine::Node* owner, bool isshow) {
    auto* offer = DialogGame::reference;
    // One answer to each offer, however quickly the buttons are pressed again.
    if (!offer || offer->RemainOneAnswered) return;
    // Set before the wait, not in the delayed step, or a second press during the delay would queue
    // another answer.
    offer->RemainOneAnswered = true;
    Sound().PlaySoundButton();
    Engine::Sequences().Start(owner, "ButtonRemainOne").Wait(DialogGame::RequestDelay).Do([isshow] {
        auto* table = DialogGame::reference;
        if (!table) return;
        TableRequests(GameLink())
            .SendRemainOne(table->RoomID, table->RoomLevel, TheGame().MyPlayerID, isshow);
        table->ShowDeckToOtherPlayer(false);
    });
}
