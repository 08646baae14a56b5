#pragma once
#include "engine/Widgets.h"

#include <functional>
#include <string>

// A horizontal slider 0..100 made of plain nodes: a draggable button for the
// track ("Track"), a filled picture over it ("Fill"), a knob ("Knob") and the
// value ("LabelValue"). Pressing anywhere on the track moves the knob there and
// it follows the pointer while held: OnChanged runs at every change (the value
// acts at once), OnReleased once when the pointer lets go.
class Slider : public Engine::Component {
  public:
    static Slider* Create(Engine::Node* parent, const std::string& name, Engine::Vec2 pos, float width);

    int Value() const { return mValue; }
    // Sets the value without telling anyone (the panel showing the settings).
    void SetValue(int value);
    // The pointer at a design position: on the press and while dragging, then at the release.
    void DragTo(Engine::Vec2 design);
    void Release(Engine::Vec2 design);

    std::function<void(int)> OnChanged;
    std::function<void(int)> OnReleased;

    Engine::Button* Track = nullptr;
    Engine::Picture* Fill = nullptr;
    Engine::Picture* Knob = nullptr;
    Engine::Label* LabelValue = nullptr;

  private:
    int ValueAt(Engine::Vec2 design) const;
    void Show();
    int mValue = 100;
};
