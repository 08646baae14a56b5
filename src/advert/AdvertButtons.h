#pragma once
#include "core/ButtonComponent.h"

// The maker's fan page.
class ButtonAds : public ButtonComponent {
  public:
    void OnClick() override;
};

// The address held in GameManager::Ads2URL.
class ButtonAds2 : public ButtonComponent {
  public:
    void OnClick() override;
};

// The payment provider's promotions page.
class ButtonCarPromotion : public ButtonComponent {
  public:
    void OnClick() override;
};
