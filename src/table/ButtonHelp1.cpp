/*
 * Builds the help button with its two panels and opens the one that fits the room. Attach creates
 * everything once and leaves both panels hidden; a press then only switches one on, and each
 * panel's close button switches it off again. The ranking is laid out on rows the table already
 * owns, while the one-card rules are built from scratch.
 */
#include "table/ButtonHelp1.h"
#include "core/Overlays.h"
#include "core/GameLanguage.h"
#include "core/Ui.h"
#include "table/DialogGame.h"
#include "core/ScreenColors.h"

using Engine::Color;

namespace {

// Every hand row of the ranking is drawn alike: no row is singled out.
const Color kRow{116 / 255.f, 9 / 255.f, 9 / 255.f, 1};

// Level 1 has its own translation key; higher levels use the level directly as the index into the
// word list. A missing language object or a list that is too short gives an empty name.
std::string HandWord(int level) {
    if (level == 1) return Ui::Tr("CardsHelpPoints");
    if (!GameLanguage::reference) return {};
    const auto& words = GameLanguage::reference->ThaiWord;
    return static_cast<size_t>(level) < words.size() ? words[static_cast<size_t>(level)] : std::string{};
}

void AddClose(Engine::Node* panel, Engine::Vec2 at) {
    Ui::Button(panel, "ButtonCloseHelp", "icon/close", "", at, {48, 48},
               [panel] { panel->SetActive(false); });
}

Engine::Node* BuildRanking(DialogGame& table) {
    // A panel already present under this name is reused; the size and position set afterwards
    // apply to both cases.
    Engine::Node* panel = table.Panel->Child("PanelHelp");
    if (!panel)
        panel = Ui::Fill(table.Panel, "PanelHelp", Color(0.05f, 0.03f, 0.02f, 0.92f), {0, 0}, {520, 420}, 16);
    panel->SetSize({560, 470});
    panel->SetLocalPosition({0, 5});
    static_cast<Engine::Picture*>(panel)->RaycastTarget = true;
    auto* title =
        Ui::Text(panel, "LabelTitle", Ui::Tr("CardsHelpTitle"), {0, 200}, {440, 40}, 28, ScreenColors::Gold);
    title->SetBold(true);
    AddClose(panel, {242, 200});
    for (int i = 0; i < 6; ++i) {
        Engine::Node* row = table.HelpHighLight[static_cast<size_t>(i)];
        if (!row) continue;
        // Rows go down in steps of 62, from 140 for the first to -170 for the sixth; a missing row
        // leaves its gap.
        row->SetLocalPosition({0, 140 - 62.f * i});
        row->SetSize({510, 54});
        // The index is captured by value, so the caption function does not depend on the loop
        // variable after the loop ends.
        auto* name = Ui::Text(row, "LabelHand", Ui::Caption::Composed([i] { return HandWord(i + 1); }),
                              {-160, 0}, {170, 44}, 22, ScreenColors::Gold, Engine::Align::Left);
        name->SetBold(true);
        Ui::Text(row, "LabelRule", Ui::Tr("CardsHelpLevel" + std::to_string(i + 1)), {80, 0}, {330, 44}, 17,
                 ScreenColors::Cream, Engine::Align::Left);
    }
    panel->SetActive(false);
    return panel;
}

Engine::Node* BuildOneCard(DialogGame& table) {
    auto* panel =
        Ui::Fill(table.Panel, "Panel1Deck", Color(0.05f, 0.03f, 0.02f, 0.94f), {0, 5}, {560, 330}, 16);
    panel->RaycastTarget = true;
    auto* title = Ui::Text(panel, "LabelTitle", Ui::Tr("CardsHelp1DeckTitle"), {0, 130}, {440, 40}, 28,
                           ScreenColors::Gold);
    title->SetBold(true);
    AddClose(panel, {242, 130});
    for (int i = 0; i < 4; ++i) {
        // Four lines at y = 70, 12, -46 and -104, each 50 high, which leaves 8 between them.
        auto* line = Ui::Fill(panel, "Rule" + std::to_string(i), Color(0.3f, 0.08f, 0.06f, 0.9f),
                              {0, 70 - 58.f * i}, {510, 50}, 10);
        Ui::Text(line, "LabelRule", Ui::Tr("CardsHelp1DeckRule" + std::to_string(i + 1)), {0, 0}, {480, 44},
                 19, ScreenColors::Cream);
    }
    panel->SetActive(false);
    return panel;
}

} // namespace

void ButtonHelp1::OnClick() {
    auto* table = DialogGame::reference;
    if (!table) return;
    // Level 11 is the one-card room, where the hand ranking does not apply.
    if (table->RoomLevel == 11) {
        if (Panel1Deck) Panel1Deck->SetActive(true);
        return;
    }
    if (Panel) Panel->SetActive(true);
    // Repaints the rows on each opening, so a colour set on one elsewhere does not remain.
    for (Engine::Node* row : table->HelpHighLight)
        if (row) row->SetColor(kRow);
}

ButtonHelp1* ButtonHelp1::Attach(DialogGame& table) {
    auto* button = Ui::Button(table.Panel, "ButtonHelp1", "", "?", {410, 325}, {56, 56}, {}, 32);
    button->SetColor(Color::Rgb(0x2f7de1));
    button->SetRadius(28);
    auto* help = button->AddComponent<ButtonHelp1>();
    help->Panel = BuildRanking(table);
    help->Panel1Deck = BuildOneCard(table);
    Overlays::Add(help->Panel, nullptr);
    Overlays::Add(help->Panel1Deck, nullptr);
    return help;
}
