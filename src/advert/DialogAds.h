#pragma once
#include "core/Screen.h"
#include "engine/Widgets.h"

#include <cstdint>
#include <string>
#include <vector>

// Operator-controlled artwork: the advert pop-up and the downloaded
// backgrounds and dealer figure. The sign-in answer hands every address over
// here; each slot shows its built-in art until its picture has arrived, and
// keeps it when the download fails (network, HTTP status, size or a body that
// is not a picture). "0" or an empty address leaves the slot alone.
class DialogAds : public PlainDialog {
  public:
    static DialogAds* reference;
    DialogAds() { reference = this; }
    ~DialogAds() override;

    Engine::Picture* Picture = nullptr; // the advert inside Panel
    Engine::Picture* BGLobby = nullptr;
    Engine::Node* BGLobbyDefault = nullptr;
    Engine::Picture* BGExRoom = nullptr;
    Engine::Picture* BGAngpao = nullptr;
    Engine::Node* BGAngpaoDefault = nullptr;
    Engine::Picture* BGGameroom = nullptr;
    Engine::Node* BGGameroomDefault = nullptr;
    Engine::Picture* BGBack1 = nullptr;
    Engine::Picture* BGBack2 = nullptr;
    Engine::Picture* BGBack3 = nullptr;
    Engine::Picture* BGBack4 = nullptr;
    Engine::Picture* BGBack5 = nullptr;
    Engine::Node* BGBack1Default = nullptr;
    Engine::Node* BGBack2Default = nullptr;
    Engine::Node* BGBack3Default = nullptr;
    Engine::Node* BGBackRankDefault = nullptr;
    Engine::Picture* BGProfile = nullptr;
    Engine::Node* BGProfileDefault = nullptr;
    Engine::Picture* BGRank = nullptr;
    Engine::Node* BGRankDefault = nullptr;
    Engine::Picture* BGShop = nullptr;
    Engine::Node* BGShopDefault = nullptr;
    Engine::Node* BGShopBoxDefault = nullptr;
    Engine::Picture* Dealer = nullptr;
    Engine::Node* DealerDefault = nullptr;

    // Finds the built-in art in the screens under root and lays a remote
    // picture over each (hidden until a download succeeds). Once, after every
    // screen is built; art a screen does not have is skipped.
    void Attach(Engine::Node* root);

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
    void OnClickClose();

    // Opens an outside page in the system browser: only http and https
    // addresses; anything else opens nothing and is logged.
    static void OpenPage(const std::string& what, const std::string& url);

  protected:
    void Build() override;

  private:
    struct Slot {
        std::string Name; // its download sequence, for the log
        std::vector<Engine::Picture*> Remote;
        std::vector<Engine::Node*> Defaults;
        uint64_t Request = 0;
    };
    enum SlotId { Ads, Lobby, ExRoom, Angpao, Gameroom, Back, Profile, Rank, Shop, DealerSlot, SlotCount };
    void Load(SlotId id, const std::string& url);
    void Fallback(Slot& slot);
    Slot mSlots[SlotCount];
};
