#pragma once
#include "core/Screen.h"
#include "engine/Widgets.h"

// The waiting indicator shown while a sign-in or a connection is under way.
// Each Show starts its own 30-second timer; none is cancelled.
class DialogWaiting : public PlainDialog {
  public:
    static DialogWaiting* reference;
    DialogWaiting() { reference = this; }
    ~DialogWaiting() override {
        if (reference == this) reference = nullptr;
    }
    Engine::Label* LabelText = nullptr;
    void Show() override;
    void Hide() override;
    // Progress, not a question: Escape leaves it.
    bool ClosesOnEscape() const override { return false; }

  protected:
    void Build() override;

  private:
    friend DialogWaiting& Waiting();
    struct IdleTag {};
    // The stand-in: never the reference, has no panel, shows nothing.
    explicit DialogWaiting(IdleTag) {}
    void Spin(bool on);
    Engine::Node* mSpinner = nullptr;
};

// The waiting indicator, or a stand-in that shows nothing while there is none
// (before the scene is built, in tests without it): Waiting().Hide().
DialogWaiting& Waiting();
