#pragma once
#include "engine/Math.h"

#include <SDL.h>

#include <functional>
#include <memory>

namespace Engine {
class Node;
class TextInput;
class ScrollView;
} // namespace Engine

namespace App {

struct Viewport;

// Turns SDL pointer, wheel and keyboard events into presses on the node tree.
// A press goes to the topmost active control under the pointer (reverse draw
// order); scroll views clip what lies outside them and pictures that are
// raycast targets block what lies below.
class InputRouter {
  public:
    // While it lives, the router answers whether a control could be pressed
    // (Engine::Input::Reachable), so keys act only on what the pointer could reach.
    explicit InputRouter(Engine::Node& root);
    ~InputRouter();
    InputRouter(const InputRouter&) = delete;
    InputRouter& operator=(const InputRouter&) = delete;

    // Window coordinates to design coordinates.
    void SetMapping(const Viewport* view, float pixelsPerWindowX, float pixelsPerWindowY);

    // Returns true when the event changed something that needs a redraw.
    bool Handle(const SDL_Event& e);

    // The topmost node that takes a press at a design point: a Button, Switch,
    // TextInput, ScrollView or a blocking picture; nullptr for none.
    Engine::Node* HitTest(Engine::Vec2 design) const;
    // What a finger's tap at a design point presses: the control under it, or
    // else the nearest one close enough that a control smaller than a
    // fingertip (44 CSS pixels) takes taps over that much where nothing else
    // is hit.
    Engine::Node* TouchTarget(Engine::Vec2 p) const;

    // What a press on this node does: a button clicks, a switch toggles, an
    // input takes the focus. Returns whether the node took it.
    bool Activate(Engine::Node& n);
    void Focus(Engine::TextInput* input);
    Engine::TextInput* Focused() const;
    // Typing, as the keyboard would.
    void TypeText(const char* utf8);
    // The input method's unfinished text and its cursor (in characters).
    void Compose(const char* utf8, int cursor);
    // A key as the keyboard would press it. While an input has the focus the
    // play keys (function keys, digits, letters, space) stay with the text.
    void PressKeyName(SDL_Keycode key);

    // The control held down by the pointer (drawn darker), or nullptr.
    const Engine::Node* Pressed() const { return mPressed.lock().get(); }
    // The control under the pointer that a press would reach (drawn lighter), or nullptr.
    const Engine::Node* Hovered() const { return mHovered.lock().get(); }
    // Looks again at what is under the pointer (the screen may have changed under it).
    void UpdateHover(Engine::Vec2 design);

    // Where the wheel points (window coordinates); SDL's mouse state when unset.
    // A replay gives the recorded position.
    std::function<SDL_Point()> MousePosition;
    // F11: the shell switches between the window and full screen.
    std::function<void()> OnToggleFullScreen;

  private:
    Engine::Node* HitNode(Engine::Node& n, const Engine::Transform2& parent, Engine::Vec2 p) const;
    Engine::Vec2 ToDesign(int x, int y) const;
    Engine::ScrollView* ScrollUnder(Engine::Vec2 p) const;

    Engine::Node& mRoot;
    const Viewport* mView = nullptr;
    float mPxX = 1, mPxY = 1;
    std::weak_ptr<Engine::Node> mPressed;
    std::weak_ptr<Engine::Node> mHovered;
    std::weak_ptr<Engine::Node> mDragging; // a ScrollView
    std::weak_ptr<Engine::Node> mHeld;     // a draggable Button (a slider's track)
    Engine::Vec2 mDownAt;
    float mLastDragY = 0;
    bool mDragged = false;
    std::weak_ptr<Engine::Node> mFocus; // a TextInput
};

} // namespace App
