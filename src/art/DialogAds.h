#pragma once
#include "core/Screen.h"

#include <string>

// Operator-controlled artwork: the advert and the downloaded backgrounds and
// dealer picture. The sign-in answer hands every address over here.
class DialogAds : public PlainDialog {
  public:
    static DialogAds* reference;
    DialogAds() { reference = this; }
    ~DialogAds() override {
        if (reference == this) reference = nullptr;
    }

    void Show(const std::string& url);
    void ShowBGLobby(const std::string& url);
    void ShowBGEXRoom(const std::string& url);
    void ShowBGAngPao(const std::string& url);
    void ShowBGGameroom(const std::string& url);
    void ShowBGBack(const std::string& url);
    void ShowBGProfile(const std::string& url);
    void ShowBGRank(const std::string& url);
    void ShowBGShop(const std::string& url);
    void ShowDealer(const std::string& url);
    using PlainDialog::Show;
};
