/*
 * Turns key presses into clicks on the table's own buttons, so a key can do no more than the
 * button would allow at that moment. Update first gives up if no key went down or a text input is
 * focused, then serves the raise pad if it is open, then the action keys. Press does the final
 * check of each control, which lets Update pass it hidden or null ones. AddHints draws the badges
 * that tell the player which key belongs to which control.
 */
#include "table/TableKeys.h"
#include "core/ScreenColors.h"
#include "core/Ui.h"
#include "engine/Input.h"
#include "engine/Scene.h"
#include "engine/Widgets.h"
#include "table/BetPad.h"
#include "table/DialogGame.h"

using Engine::Input;
using Engine::Key;

namespace {

// Whether a text input in the subtree has the keyboard.
bool Typing(const Engine::Node& n) {
    // An inactive or destroyed node ends the search for its whole subtree, so a focused input
    // inside a hidden panel does not block the keys.
    if (!n.ActiveSelf() || n.IsDestroyed()) return false;
    if (n.Kind() == Engine::NodeKind::TextInput && static_cast<const Engine::TextInput&>(n).Focused())
        return true;
    for (const auto& child : n.Children())
        if (Typing(*child)) return true;
    return false;
}

// The one of Check and Call that the bar offers.
Engine::Node* CheckOrCall(const DialogGame& table) {
    // With Check hidden this returns Call even if Call is hidden too; Press then refuses it.
    if (table.ButtonCheck && table.ButtonCheck->ActiveInHierarchy()) return table.ButtonCheck;
    return table.ButtonCall;
}

} // namespace

bool TableKeys::Press(Engine::Node* control) {
    // The cast gives null both for a null control and for a node that is no button, so callers
    // need no check of their own.
    auto* button = dynamic_cast<Engine::Button*>(control);
    if (!button || !button->ActiveInHierarchy() || !button->Interactable()) return false;
    if (!Input::Reachable(*button)) return false;
    return button->Click();
}

void TableKeys::Update(DialogGame& table) {
    if (!Input::AnyKeyDown()) return;
    if (auto* root = Engine::TheScene().Root(); root && Typing(*root)) return;

    // The pad takes digits, Backspace and Enter while it is open and live.
    Engine::Node* pad = table.PanelNumber;
    const bool padOpen = pad && pad->ActiveInHierarchy();
    if (padOpen) {
        Engine::Node* close = pad->Find("ButtonClosePad");
        auto* closeButton = dynamic_cast<Engine::Button*>(close);
        // The pad's close button stands for the whole pad: if it is disabled or covered, the pad
        // takes no digits or Backspace.
        const bool live = closeButton && closeButton->Interactable() && Input::Reachable(*closeButton);
        if (live) {
            for (int d = 0; d <= 9; ++d)
                if (Input::GetKeyDown(Engine::DigitKey(d))) BetPad::PressKey(table, d);
            if (Input::GetKeyDown(Key::Backspace)) BetPad::PressKey(table, BetPad::KeyBackspace);
        }
        if (Input::GetKeyDown(Key::Enter)) Press(table.ButtonRaise);
    }

    // Depends on the pad being open, not on it being live. Under a covered pad the key 1 therefore
    // neither types nor folds, while F1 still reaches Fold.
    const bool digitsPlay = !padOpen;
    if (Input::GetKeyDown(Key::F1) || (digitsPlay && Input::GetKeyDown(Key::Digit1))) Press(table.ButtonFold);
    if (Input::GetKeyDown(Key::F2) || (digitsPlay && Input::GetKeyDown(Key::Digit2)))
        Press(CheckOrCall(table));
    if (Input::GetKeyDown(Key::F3) || (digitsPlay && Input::GetKeyDown(Key::Digit3)))
        Press(table.ButtonRaise);
    if (Input::GetKeyDown(Key::Space)) Press(table.ButtonOpen);
    if (Input::GetKeyDown(Key::C)) Press(table.Panel ? table.Panel->Child("ButtonChatOpen") : nullptr);
}

void TableKeys::AddHint(Engine::Node* control, const std::string& key, bool lowerRight) {
    if (!control) return;
    // The tag widens with the caption: "F1" gives 14 + 18 = 32, "Space" gives 14 + 45 = 59.
    const float width = 14.f + 9.f * static_cast<float>(key.size());
    const Engine::Vec2 half = control->Size() * 0.5f;
    // Over the corner, half outside, so it never covers the caption.
    const Engine::Vec2 at = lowerRight ? Engine::Vec2{half.X - width / 2 + 4, -half.Y + 6}
                                       : Engine::Vec2{-half.X + width / 2 - 4, half.Y - 4};
    auto* tag = Ui::Fill(control, "KeyHint", Engine::Color(0.04f, 0.03f, 0.02f, 0.88f), at, {width, 20}, 6);
    Ui::Fill(tag, "Edge", Engine::Color(1, 0.83f, 0.3f, 0.55f), {0, -9}, {width - 8, 2}, 1);
    auto* label = Ui::Text(tag, "LabelKey", key, {0, 1}, {width - 2, 18}, 13, ScreenColors::Cream);
    label->SetBold(true);
}

void TableKeys::AddHints(DialogGame& table) {
    AddHint(table.ButtonFold, "F1");
    AddHint(table.ButtonCheck, "F2");
    // Check and Call share a badge because Update sends F2 to whichever of them is shown.
    AddHint(table.ButtonCall, "F2");
    AddHint(table.ButtonRaise, "F3");
    AddHint(table.ButtonOpen, "Space");
    // The chat opener stands in the screen's corner: its tag goes inside.
    if (table.Panel) AddHint(table.Panel->Child("ButtonChatOpen"), "C", true);
    if (table.PanelNumber) AddHint(table.PanelNumber->Find("ButtonClosePad"), "Esc");
}
