/*
 * Makes the latest sticker palette reachable through one pointer; a palette being destroyed clears
 * it only if it still points there.
 */
#pragma once
#include "social/TablePalette.h"

// The palette of stickers.
class PanelTicker : public TablePalette {
  public:
    static PanelTicker* reference;
    PanelTicker() { reference = this; }
    ~PanelTicker() override {
        if (reference == this) reference = nullptr;
    }
};
