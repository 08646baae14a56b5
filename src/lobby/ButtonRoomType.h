#pragma once
#include "core/ButtonComponent.h"

#include <cstdint>

// A room-class control of the room list: tabs and class buttons. Taps within
// a second of the last class change are ignored.
class ButtonRoomType : public ButtonComponent {
  public:
    int32_t Type = 0;
    void OnClick() override;
    // The class a Type asks for; -1 when it asks for none.
    static int32_t ClassOfType(int32_t type);
};
