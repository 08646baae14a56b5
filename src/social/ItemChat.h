#pragma once
#include "engine/Widgets.h"

#include <vector>

// A chat bubble beside a seat. Copies of the table's bubble template show a
// line for six seconds and then remove themselves; the table reset removes
// any still showing (tag "ItemChat").
class ItemChat : public Engine::Component {
  public:
    static constexpr float Life = 6.0f;

    Engine::Node* Parent = nullptr;
    Engine::Label* Label = nullptr;
    Engine::Node* Body = nullptr;
    Engine::Node* Tail = nullptr;
    float mTimer = 0;

    // Which way the bubble grows from where it is placed, each of x and y -1,
    // 0 or 1: (0, 1) puts the body above the place, centred on it; (-1, 0)
    // to its left. Set before the text; (0, 0) centres the body on it.
    void SetGrow(Engine::Vec2 grow) { mGrow = grow; }
    // Writes the line and sizes the bubble to it.
    void SetText(const std::string& text);
    // Turns the bubble's tail toward a point (world space).
    void PointAt(Engine::Vec2 world);
    // Moves the bubble, sized and placed, off the other bubbles showing: on
    // along the way it grows (up or down, away from the other for a bubble
    // that grows sideways), as far as the other's far edge, while it stays
    // between top and bottom (world y). Two lines spoken together both stay
    // readable.
    void StandClear(const std::vector<Engine::Node*>& others, float top, float bottom);

    void OnAttached() override;
    void Update() override;
    double NextDue() const override { return static_cast<double>(mTimer) + Life; }
    std::unique_ptr<Engine::Component> Clone(const Engine::CloneMap& map) const override;

    // The template: a bubble carrying this component, tagged "ItemChat".
    static Engine::Node* MakeTemplate(Engine::Node* parent);

  private:
    Engine::Vec2 mGrow{0, 0};
};
