#pragma once
#include "core/Screen.h"
#include "engine/Widgets.h"

#include <cstdint>
#include <string>

// Another player's particulars over the card table, opened by a press on
// their seat; gifts picked here go to FacebookIDTarget.
class PanelPlayerInfo : public Screen {
  public:
    static PanelPlayerInfo* reference;
    PanelPlayerInfo() { reference = this; }
    ~PanelPlayerInfo() override {
        if (reference == this) reference = nullptr;
    }

    Engine::Label* LabelID = nullptr;
    Engine::Label* LabelName = nullptr;
    Engine::Label* LabelLevel = nullptr;
    Engine::Label* LabelMoney = nullptr;
    Engine::Picture* Picture = nullptr;
    Engine::ImagePtr PictureUnknown; // null: the placeholder sprite
    std::string FacebookIDTarget;
    // Shown to a guest instead of the gifts.
    Engine::Label* LabelGuestGifts = nullptr;

    void SetValue(const std::string& fbid, const std::string& fbname, int32_t level, int64_t money);
    void Show() override;
    bool ClosesOnEscape() const override { return true; }
    void Hide() override;
    void LoadPicture();

    static std::string ConvertMoney(int64_t v);

  protected:
    void Build() override;
};
