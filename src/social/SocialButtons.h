#pragma once
#include "core/ButtonComponent.h"

#include <cstdint>

// The second send button of the table chat, with its own input: the same
// filter and request as the panel's, then the input is cleared; no sound.
class ButtonChat : public ButtonComponent {
  public:
    Engine::TextInput* Label = nullptr;
    void OnClick() override;
};

// Opens the emotion palette while the player is seated.
class ButtonEmotion : public ButtonComponent {
  public:
    void OnClick() override;
};

// Closes the emotion palette.
class ButtonHide : public ButtonComponent {
  public:
    void OnClick() override;
};

// Closes the sticker palette.
class ButtonHideDgTicker : public ButtonComponent {
  public:
    void OnClick() override;
};

// One emotion of the palette; ID is the emotion's number (its place + 1).
class ButtonIconEmotion : public ButtonComponent {
  public:
    int32_t ID = 0;
    void OnClick() override;
};

// One sticker of the palette; ID is the sticker's number (its place + 1).
class ButtonTicker : public ButtonComponent {
  public:
    int32_t ID = 0;
    void OnClick() override;
};

// Opens the sticker palette while the player is seated.
class ButtonTicker2 : public ButtonComponent {
  public:
    void OnClick() override;
};
