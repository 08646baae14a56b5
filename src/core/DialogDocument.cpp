/*
 * Lays out the rules text as a scrolling column of labels, one per non-empty line. Build makes the
 * frame and the scroll view, then FillDocument adds the labels; a language switch removes them and
 * fills again, so the scroll view must already exist.
 */
#include "core/DialogDocument.h"
#include "core/GameLanguage.h"
#include "core/Ui.h"
#include "engine/Utf8.h"

#include <sstream>

DialogDocument* DialogDocument::reference = nullptr;

void DialogDocument::Build() {
    Ui::Shade(Panel, 0.45f);
    auto* box = Ui::DialogBox(Panel, Ui::Tr("RulesTitle"), {1000, 600});
    Scroll = box->Add<Engine::ScrollView>("ScrollRules");
    Scroll->SetSize({920, 480});
    Scroll->SetLocalPosition({0, -40});
    Scroll->SetColor(Engine::Color(0, 0, 0, 0.25f));
    Scroll->SetRadius(12);
    FillDocument();
    Ui::Button(box, "ButtonClose", "icon/close", "", {470, 270}, {64, 64}, [this] { Hide(); });
}

void DialogDocument::OnLanguageChanged() {
    for (auto& line : Scroll->Content()->Children())
        line->Destroy();
    FillDocument();
    Scroll->ScrollToTop();
}

void DialogDocument::FillDocument() {
    // One label per paragraph, tall enough for the lines it wraps into, so
    // long rules scroll without overlapping.
    const std::string doc = GameLanguage::reference ? GameLanguage::reference->Document("Rules") : "";
    // Without a language object the text is empty: no labels are made and the content height is
    // 16.
    std::istringstream in(doc);
    std::string line;
    float y = -16;
    int i = 0;
    while (std::getline(in, line)) {
        if (line.empty()) {
            y -= 14;
            continue;
        }
        const size_t length = Engine::Utf8::Length(line);
        // Those three bytes are the UTF-8 bullet, so a short line counts as a heading unless it is
        // a list item.
        const bool heading = line.rfind("\xE2\x80\xA2", 0) != 0 && length < 40;
        const float fontSize = heading ? 26.f : 22.f;
        // Rounds up at 70 characters a row: 70 gives 1, 71 gives 2.
        const int rows = static_cast<int>((length + 69) / 70);
        const float height = 34.f * static_cast<float>(rows);
        auto* l = Ui::Text(
            Scroll->Content(), "Line" + std::to_string(i++), line, {0, y - height / 2}, {880, height},
            fontSize, heading ? Engine::Color::Rgb(0xffd45e) : Engine::Color::White(), Engine::Align::Left);
        l->SetBold(heading);
        y -= height + (heading ? 6.f : 4.f);
    }
    // y runs downward, so one heading row ends at -56 and gives 56.
    Scroll->ContentHeight = -y;
}

void DialogDocument::OnOpened() {
    Scroll->ScrollToTop();
}
