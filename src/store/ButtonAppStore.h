#pragma once
#include "core/ButtonComponent.h"

#include <cstdint>

// An App Store pack button. While AppStoreReady is set it takes one click
// every 3 s (the global AppStoreClickTime) and records its time; how the App Store route should buy is not
// settled, so it sends nothing.
class ButtonAppStore : public ButtonComponent {
  public:
    int32_t Type = 0;
    void OnClick() override;
};
