#include "core/DialogDocument.h"
#include "core/GameLanguage.h"
#include "core/Ui.h"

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
    // One label per line so long rules scroll line by line.
    const std::string doc = GameLanguage::reference ? GameLanguage::reference->Document("Rules") : "";
    std::istringstream in(doc);
    std::string line;
    float y = -26;
    int i = 0;
    while (std::getline(in, line)) {
        const bool heading = !line.empty() && line.rfind("\xE2\x80\xA2", 0) != 0 && line.size() < 60;
        auto* l = Ui::Text(
            Scroll->Content(), "Line" + std::to_string(i++), line, {0, y}, {880, 34}, heading ? 26.f : 22.f,
            heading ? Engine::Color::Rgb(0xffd45e) : Engine::Color::White(), Engine::Align::Left);
        l->SetBold(heading);
        y -= line.empty() ? 18 : 36;
    }
    Scroll->ContentHeight = -y;
    Ui::Button(box, "ButtonClose", "icon/close", "", {470, 270}, {64, 64}, [this] { Hide(); });
}

void DialogDocument::OnOpened() {
    Scroll->ScrollToTop();
}
