#pragma once
#include "core/Screen.h"
#include "engine/Widgets.h"

// The "reconnecting" banner over the table and the room list while the game
// server's link is down or being replaced. It does not take presses: the
// screens beneath stay visible, and the table keeps its action bar inert while
// the banner shows.
class DialogReconnecting : public PlainDialog {
  public:
    static DialogReconnecting* reference;
    DialogReconnecting() { reference = this; }
    ~DialogReconnecting() override {
        if (reference == this) reference = nullptr;
    }
    Engine::Label* LabelText = nullptr;
    void Show() override;
    void Hide() override;

  protected:
    void Build() override;

  private:
    void Spin(bool on);
    Engine::Node* mSpinner = nullptr;
};
