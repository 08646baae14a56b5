#pragma once
#include "core/ButtonComponent.h"

#include <cstdint>

// One gift of the player-information panel; ID is the gift's number (its
// place + 1). The gift goes to the player the panel shows.
class ButtonItem : public ButtonComponent {
  public:
    int32_t ID = 0;
    void OnClick() override;
    // The pick of gift `id` while the panel is showing: the request, then the panel closes.
    static void PickGift(int32_t id);
    // The gift buttons of the player-information panel, in a row under `parent`.
    static void BuildRow(Engine::Node* parent);
};
