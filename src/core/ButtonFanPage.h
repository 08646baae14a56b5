#pragma once
#include "core/ButtonComponent.h"

#include <string>

// Opens the fan page in the system browser.
class ButtonFanPage : public ButtonComponent {
  public:
    std::string PageURL;
    void OnClick() override;
};
