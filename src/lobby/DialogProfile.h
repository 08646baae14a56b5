#pragma once
#include "core/Screen.h"
#include "engine/Widgets.h"

#include <cstdint>
#include <string>

// The local player's own particulars, game counts and picture, with the
// name-hiding switch; also keeps the lobby's copy of the main particulars
// (drawn into the top bar's player summary) up to date.
class DialogProfile : public LobbyPanel {
  public:
    static DialogProfile* reference;
    DialogProfile() { reference = this; }
    ~DialogProfile() override {
        if (reference == this) reference = nullptr;
    }

    Engine::Label* LabelID = nullptr;
    Engine::Label* LabelName = nullptr;
    Engine::Label* LabelLevel = nullptr;
    Engine::Label* LabelLevelStar = nullptr;
    Engine::Label* LabelMoney = nullptr;
    Engine::Label* LabelGamesCount = nullptr;
    Engine::Label* LabelGamesWin = nullptr;
    Engine::Label* LabelGamesLose = nullptr;
    Engine::Picture* Picture = nullptr;
    Engine::ImagePtr PictureUnknown; // null: the placeholder sprite
    Engine::Node* ButtonAngPoa = nullptr;
    Engine::Switch* SpriteHideRealName = nullptr;
    Engine::Label* LabelIDLobby = nullptr;
    Engine::Label* LabelNameLobby = nullptr;
    Engine::Label* LabelMoneyLobby = nullptr;
    Engine::Picture* PictureLobby = nullptr;

    static constexpr const char* HideRealNameKey = "HideRealName";

    void Show() override;
    void ShowProfileLobby();
    void OpenInLobby() override { ShowProfileLobby(); }
    void ShowLuckyDraw(bool shown) override {
        if (ButtonAngPoa) ButtonAngPoa->SetActive(shown);
    }
    void UpdateUserInfo2();
    void UpdateUserLobby();
    void LoadPicture();
    void OnChangeToggle();

    static std::string ConvertMoney(int64_t v);
    // Flips the stored setting when it exists; returns the new value, or -1
    // when there is no setting yet.
    static int FlipHideRealName();

  protected:
    void Build() override;
    void OnOpened() override;

  private:
    void DrawSwitch();
    void DrawCounts();
    void SetBothPictures(const Engine::ImagePtr& texture);
    void ResetPictures();
};
