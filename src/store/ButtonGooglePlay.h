#pragma once
#include "core/ButtonComponent.h"

#include <cstdint>

// The web service's pack check: while GooglePlayEnable is not 0, asks the
// web service whether pack Type (30, 50 or 100) can be bought.
class ButtonGooglePlay : public ButtonComponent {
  public:
    int32_t Type = 0;
    void OnClick() override;
};
