#pragma once
#include "core/Screen.h"
#include "engine/Widgets.h"

class ChipShower;

// "Chips won": the bonus of a redeemed code or of a red-envelope draw, the
// amount in LabelChip (written by the caller after Show), under a shower of
// chips. It hides itself 3 s after each Show; no timer is cancelled, so the
// first one ends it.
class DialogFreeBonus : public Screen {
  public:
    static DialogFreeBonus* reference;
    DialogFreeBonus() { reference = this; }
    ~DialogFreeBonus() override {
        if (reference == this) reference = nullptr;
    }
    Engine::Label* LabelChip = nullptr;
    ChipShower* Shower = nullptr;

    static constexpr double HideAfter = 3;

    void Show() override;
    void ShowCompleted() override;
    void Hide() override;
    void HideCompleted() override;
    // The timed sequence of Hide.
    void HideEvent();

  protected:
    void Build() override;
};
