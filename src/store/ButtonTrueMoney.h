#pragma once
#include "core/ButtonComponent.h"

// A stand-alone TrueMoney top-up button: the channel's payment page, then the
// end of the session (closing the room list, the shop, the profile and the
// rules document first).
class ButtonTrueMoney : public ButtonComponent {
  public:
    void OnClick() override;
};
