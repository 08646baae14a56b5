#pragma once
#include "core/Screen.h"
#include "engine/Widgets.h"

#include <array>
#include <cstdint>
#include <functional>
#include <string>

class ItemRank;

// The lobby's frame: the player's summary, the entries that open the lobby
// panels, the room-class tabs, the bonus-code entry and the short top-money
// list. Showing it opens the web-service link; hiding it closes it.
class DialogTopBar : public Screen {
  public:
    static DialogTopBar* reference;
    DialogTopBar() { reference = this; }
    ~DialogTopBar() override {
        if (reference == this) reference = nullptr;
    }

    Engine::Node* ShopIcon = nullptr;
    Engine::Node* PanelInputBonus = nullptr;
    Engine::TextInput* InputBonus = nullptr;
    // The first three of the top-money list, filled by the web service.
    std::array<ItemRank*, 3> ItemRankLobby{};
    Engine::Node* PanelRankLobby = nullptr;
    // In its place for a guest: the first steps and the way to the rules.
    Engine::Node* PanelGuestLobby = nullptr;
    Engine::Node* BonusButton = nullptr;
    // The player summary of the bar (the lobby copy of the profile draws
    // into the same nodes).
    Engine::Picture* PictureLobby = nullptr;
    Engine::Label* LabelNameLobby = nullptr;
    Engine::Label* LabelMoneyLobby = nullptr;
    Engine::Label* LabelIDLobby = nullptr;
    Engine::Label* LabelLevelLobby = nullptr;

    void Show() override;
    void ShowCompleted() override;
    void Hide() override;
    void HideCompleted() override;
    void Update() override;

    void ShowShopIcon();
    // 1 fan page, 2 profile, 3 room list, 4 close panels, 5 shop, 6 rules
    // document, 7 ranking, 8 close panels unless the room list is open,
    // 9 privacy policy, 10 terms.
    void SetActiveDialog(int32_t type);

    void OnClickRoom() { SetActiveDialog(3); }
    // The profile entry (and the player's own summary): the other panels
    // close and the profile screen opens over the lobby.
    void OnClickProfile();
    // A guest gets the members-only notice; a member the ranking.
    void OnClickRank();
    void OnClickHomePage() { SetActiveDialog(1); }
    void OnClickPrivacy() { SetActiveDialog(9); }
    void OnClickTerms() { SetActiveDialog(10); }
    void OnClickRule();
    void OnClickShop();
    void OnClickType0() { OnClickType(0); }
    void OnClickType1() { OnClickType(1); }
    void OnClickType3() { OnClickType(3); }
    void OnClickType4() { OnClickType(4); }
    void OnClickType5() { OnClickType(5); }
    void OnClickType6() { OnClickType(6); }
    void OnClickType7() { OnClickType(7); }
    void OnClickType8() { OnClickType(8); }
    void OnClickType9() { OnClickType(9); }
    void OnClickType11() { OnClickType(11); }
    void OnClickBonus();
    void OnClickBonusEnter();
    void OnClickBonusExit();
    // The lobby's exit control: the Back-key steps.
    void ClickTest();

  protected:
    void Build() override;

    // A class tab of the lobby home: opens the room list on that class.
    void OnClickType(int32_t roomClass);

  private:
    // Requests are refused while a panel opens or the session is ending.
    bool Busy() const;
    // Signs out completely, then opens url after 1 s (sequence `name`).
    void LogOutAndOpen(const std::string& name, const std::string& url);
    // Asks once the web-service link is started: checks 3 s after the bar
    // opens and every 3 s after that.
    void StartWhenLinked(const std::string& name, std::function<void()> request);
    void BuildBar();
    void BuildClassTabs();
    void BuildRankLobby();
    void BuildBonusEntry();
    int32_t mShownLevel = -1;
    int64_t mShownMoney = -1;
};
