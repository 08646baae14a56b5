#pragma once
#include "core/ButtonComponent.h"

#include <cstdint>
#include <string>

// Signs in with a set identity (a development control).
class ButtonLogin : public ButtonComponent {
  public:
    std::string id;
    std::string namefb;
    void OnClick() override;
};
