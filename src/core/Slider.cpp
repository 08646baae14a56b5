/*
 * Builds a slider from plain nodes and turns pointer positions into whole values from 0 to 100.
 * Track's drag events enter through DragTo and Release, which update mValue, redraw through Show
 * and then call the listeners. SetValue takes the same path without the listeners, so a panel can
 * load a setting without triggering it.
 */
#include "core/Slider.h"
#include "core/ScreenColors.h"
#include "core/Ui.h"

#include <algorithm>
#include <cmath>

using Engine::Color;
using Engine::Vec2;

Slider* Slider::Create(Engine::Node* parent, const std::string& name, Vec2 pos, float width) {
    auto* root = parent->Add<Engine::Node>(name);
    root->SetLocalPosition(pos);
    root->SetSize({width + 90, 48});
    auto* s = root->AddComponent<Slider>();
    // The track is taller than it looks so a finger or a loose click still catches it.
    s->Track = root->Add<Engine::Button>("Track");
    s->Track->SetSize({width, 44});
    // Shifted left to leave 90 units for the number. With width 300 the root spans -195 to 195,
    // the track -195 to 105 and the label 125 to 195.
    s->Track->SetLocalPosition({-45, 0});
    // Fully transparent: the button only catches the pointer, and its child pictures are what the
    // player sees.
    s->Track->SetColor(Color(0, 0, 0, 0));
    Ui::Fill(s->Track, "Groove", Color(1, 1, 1, 0.18f), {0, 0}, {width, 12}, 6);
    s->Fill = Ui::Fill(s->Track, "Fill", ScreenColors::Gold, {0, 0}, {width, 12}, 6);
    s->Fill->SetFillMethod(Engine::FillMethod::Horizontal);
    s->Knob = Ui::Fill(s->Track, "Knob", Color::White(), {width / 2, 0}, {30, 30}, 15);
    s->LabelValue = Ui::Text(root, "LabelValue", "100", {width / 2 + 10, 0}, {70, 34}, 22, Color::White(),
                             Engine::Align::Right);
    s->Track->OnDrag = [s](Vec2 p) { s->DragTo(p); };
    s->Track->OnDragEnd = [s](Vec2 p) { s->Release(p); };
    // Needs Fill, Knob and LabelValue in place, so it comes after all of them.
    s->Show();
    return s;
}

int Slider::ValueAt(Vec2 design) const {
    const Vec2 local = Track->WorldTransform().Inverse().Apply(design);
    const float width = Track->Size().X;
    // Local X counts from the track's centre, hence the 0.5: at width 300, X = 30 gives 0.6 and so
    // 60. Positions past either end clamp to 0 or 100.
    const float at = width > 0 ? local.X / width + 0.5f : 0.f;
    return static_cast<int>(std::lround(std::clamp(at, 0.f, 1.f) * 100.f));
}

void Slider::SetValue(int value) {
    mValue = std::clamp(value, 0, 100);
    Show();
}

void Slider::DragTo(Vec2 design) {
    const int v = ValueAt(design);
    // Small movements within one step end here, so OnChanged hears only real changes.
    if (v == mValue) return;
    mValue = v;
    Show();
    if (OnChanged) OnChanged(mValue);
}

void Slider::Release(Vec2 design) {
    // Takes in the final position first, so any last OnChanged comes before OnReleased. OnReleased
    // runs even when the value did not change.
    DragTo(design);
    if (OnReleased) OnReleased(mValue);
}

void Slider::Show() {
    const float width = Track->Size().X;
    const float f = static_cast<float>(mValue) / 100.f;
    Fill->SetFillAmount(f);
    // The inverse of ValueAt: value 25 at width 300 puts the knob at -75.
    Knob->SetLocalPosition({(f - 0.5f) * width, 0});
    LabelValue->SetText(std::to_string(mValue));
}
