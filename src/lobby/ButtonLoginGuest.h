#pragma once
#include "core/ButtonComponent.h"

#include <cstdint>
#include <string>

// Signs in as the fixed guest "AD" + Number (a development control).
class ButtonLoginGuest : public ButtonComponent {
  public:
    std::string Number = "100000001";
    void OnClick() override;
};
