#pragma once
#include "engine/Node.h"

// The common shape of every screen, panel and dialog: one long-lived
// component whose node is its root panel (active means visible).
class Screen : public Engine::Component {
  public:
    Screen() { RunWhenInactive = true; }
    Engine::Node* Panel = nullptr;
    bool IsShowing = false;

    virtual void Show();
    virtual void ShowCompleted();
    virtual void Hide();
    virtual void HideCompleted();

    // Builds the screen's nodes under Panel; called once at creation.
    virtual void Build() {}
};

// Lobby panels: showing plays the pop-up cue and marks the lobby busy for the
// length of the call; hiding removes generated rows and plays the cue again.
class LobbyPanel : public Screen {
  public:
    void Show() override;
    void ShowCompleted() override;
    void Hide() override;
    void HideCompleted() override;

  protected:
    virtual void OnOpened() {}   // the panel's own opening work
    virtual void RemoveRows() {} // generated list rows, if any
    virtual void PlayShowCue();
};

// Plain dialogs: show activates, hide deactivates.
class PlainDialog : public Screen {};

// Makes the root node of a screen under `parent` and puts the component on it.
template <class T> T* CreateScreen(Engine::Node* parent, const std::string& name) {
    auto* node = parent->Add<Engine::Node>(name);
    node->SetSize({1280, 720});
    node->SetActive(false);
    auto* s = node->AddComponent<T>();
    s->Panel = node;
    static_cast<Screen*>(s)->Build();
    return s;
}
