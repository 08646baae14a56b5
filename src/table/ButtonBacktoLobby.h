#pragma once
#include "core/ButtonComponent.h"

// A leave-the-room control without a sound of its own; unlike the table's own
// leave button it leaves the stand and leave buttons as they are. Ignored
// while the seats turn back.
class ButtonBacktoLobby : public ButtonComponent {
  public:
    void OnClick() override;
};
