#pragma once
#include "core/ButtonComponent.h"

#include <string>

// A carrier-billing price button. Which control starts a carrier-billing
// purchase is not settled, so its click does nothing.
class ButtonEasy2Pay : public ButtonComponent {
  public:
    std::string Baht;
    void OnClick() override {}
};
