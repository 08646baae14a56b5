/*
 * Makes the latest emotion palette reachable through one pointer; a palette being destroyed clears
 * it only if it still points there.
 */
#pragma once
#include "social/TablePalette.h"

// The palette of emotions.
class PanelEmotion : public TablePalette {
  public:
    static PanelEmotion* reference;
    PanelEmotion() { reference = this; }
    ~PanelEmotion() override {
        if (reference == this) reference = nullptr;
    }
};
