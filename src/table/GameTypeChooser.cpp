/*
 * Fills the game-type panels and felt labels that the table already holds, so those nodes must
 * exist before Build runs. Build puts a PanelGameTypeSelect on the chooser and a
 * PanelGameTypeResult on the result panel, then hands each component the nodes it will drive
 * later. The game type number ties the parts together: it picks the caption words, names the
 * buttons and indexes the result captions.
 */
#include "table/GameTypeChooser.h"
#include "core/Ui.h"
#include "table/TableButtons.h"
#include "table/DialogGame.h"
#include "table/PanelGameTypeResult.h"
#include "table/PanelGameTypeSelect.h"
#include "core/ScreenColors.h"

#include <string>

using Engine::Color;

namespace {

// Button art of the four choices.
const char* const kChoiceSprite[4] = {"button/green", "button/blue", "button/gold", "button/red"};

Ui::Caption TypeName(int type) {
    return Ui::Tr("GameType" + std::to_string(type));
}

// Type 0 is no game type but the last-card notice, so it has its own words without the result
// prefix. Type 4 gives the "GameTypeResult" words, a space and the "GameType4" words.
std::string ResultText(int type) {
    return type == 0 ? Ui::Tr("GameTypeLastCard").Str() : Ui::Tr("GameTypeResult") + " " + TypeName(type);
}

} // namespace

void GameTypeChooser::Build(DialogGame& table) {
    // The chooser: title, countdown and the four choices.
    auto* chooser = table.PanelGameType;
    chooser->SetSize({620, 250});
    static_cast<Engine::Picture*>(chooser)->SetColor(Color(0, 0, 0, 0));
    auto* select = chooser->AddComponent<PanelGameTypeSelect>();
    auto* body = Ui::Fill(chooser, "Panel", Color(0.05f, 0.03f, 0.02f, 0.94f), {0, 0}, {620, 250}, 20);
    Ui::Fill(body, "Edge", ScreenColors::Gold, {0, 112}, {580, 5}, 3);
    auto* title =
        Ui::Text(body, "LabelTitle", Ui::Tr("GameTypeChoose"), {-40, 76}, {480, 40}, 28, ScreenColors::Cream);
    title->SetBold(true);
    auto* ring = Ui::Fill(body, "TimerBg", Color(0.6f, 0.12f, 0.1f, 0.95f), {250, 76}, {64, 64}, 32);
    // The "10" is only there until PanelGameTypeSelect::Show writes its own count.
    select->LabelTimer = Ui::Text(ring, "LabelTimer", "10", {0, 1}, {60, 56}, 32, Color::White());
    select->LabelTimer->SetBold(true);
    for (int i = 0; i < 4; ++i) {
        const int type = ChoiceTypes[i];
        // The centres fall at -222, -74, 74 and 222, leaving 12 between buttons 136 wide. Names
        // follow the type and not the position, so the third button is ButtonGameType4.
        auto* b = Ui::Button(body, "ButtonGameType" + std::to_string(type), kChoiceSprite[i], TypeName(type),
                             {-222.f + 148.f * i, -8}, {136, 70}, {}, 22);
        b->AddComponent<ButtonSendGameType>()->GameType = type;
    }
    Ui::Text(body, "LabelHint", Ui::Tr("GameTypeHint"), {0, -86}, {560, 30}, 18, Color(1, 1, 1, 0.7f));
    // The component sits on the chooser but switches this inner box: a timeout hides the box
    // alone, while Choose deactivates the whole chooser.
    select->Panel = body;

    // Waiting for another player's choice.
    auto* waiting = table.PanelGameTypeWaiting;
    auto* wait = Ui::Text(waiting, "LabelWaiting", Ui::Tr("GameTypeWaiting"), {0, 0}, {400, 100}, 24,
                          ScreenColors::Cream);
    wait->SetBold(true);

    // The announced type.
    auto* result = table.PanelGameTypeResult;
    auto* announce = result->AddComponent<::PanelGameTypeResult>();
    announce->Panel = result;
    Ui::Fill(result, "Edge", ScreenColors::Gold, {0, 52}, {380, 5}, 3);
    // One caption for each slot of LabelType, so that the slot number equals the type. They lie on
    // the same spot and therefore start hidden.
    for (int t = 0; t < 6; ++t) {
        auto* caption =
            Ui::Text(result, "LabelType" + std::to_string(t), "", {0, -4}, {400, 90}, 28, ScreenColors::Gold);
        Ui::Compose(caption, [t] { return ResultText(t); });
        caption->SetBold(true);
        caption->SetOutline(true);
        caption->SetActive(false);
        announce->LabelType[static_cast<size_t>(t)] = caption;
    }

    // The chosen type's label on the felt, over the pot.
    const std::pair<Engine::Label*, int> labels[] = {{table.LabelGameType1, 1},
                                                     {table.LabelGameType2, 2},
                                                     {table.LabelGameType4, 4},
                                                     {table.LabelGameType5, 5}};
    for (auto [label, type] : labels) {
        // A lambda cannot capture a structured binding directly before C++20, hence the copy into
        // t.
        Ui::Compose(label, [t = type] { return ResultText(t); });
        label->SetLocalPosition({0, 90});
        label->SetSize({360, 34});
        label->SetFontSize(24);
        label->SetBold(true);
        label->SetOutline(true);
        label->SetColor(ScreenColors::Gold);
    }
}
