#pragma once
#include "core/Screen.h"
#include "engine/Widgets.h"

#include <cstdint>

class ItemRank;

// The ranking screen: the top 30 players by chips (tab 1) or by level
// (tab 2), each an ItemRank row made from PrefabRank by the web service's
// ranking replies. Opening it selects the level tab and asks for that list.
// A reply builds its tab's list afresh, and only while that tab is the one
// selected: a late answer for the other tab leaves the list alone.
//
// Below the list sits a bonus-code entry (ButtonBonus, ButtonEnterCode,
// ButtonCancelCode), the same as the top bar's.
class DialogRanking : public LobbyPanel {
  public:
    static DialogRanking* reference;
    DialogRanking() { reference = this; }
    ~DialogRanking() override {
        if (reference == this) reference = nullptr;
    }

    // The tabs, as ButtonTopRank numbers them.
    static constexpr int32_t ChipsTab = 0;
    static constexpr int32_t LevelTab = 1;

    Engine::Node* GridRoom = nullptr;
    Engine::Node* Tab1 = nullptr; // highlight of the chips tab
    Engine::Node* Tab2 = nullptr; // highlight of the level tab
    Engine::Node* PrefabRank = nullptr;
    Engine::ScrollView* Content = nullptr;
    // The code-entry panel of the three bonus buttons.
    Engine::Node* PanelCode = nullptr;
    // The tab whose list the screen shows.
    int32_t SelectedTab = LevelTab;

    static constexpr float RowTop = 45;
    static constexpr float RowStep = 86;
    static constexpr int RowCount = 30;

    // Every row, hidden or not: each stops its picture download and goes.
    void RemoveRows() override;
    void OnclickLevel();
    void OnclickMoney();
    // Marks `tab` selected: its highlight on, the other's off.
    void SelectTab(int32_t tab, Engine::Node* tab1, Engine::Node* tab2);

    // Starts a fresh list for a reply of `tab`; false (and nothing changes)
    // when another tab is selected. Otherwise the old rows go, the pop-up cue
    // plays and the list scrolls to its top.
    bool BeginList(int32_t tab);
    // A new row at slot i (0 to 29), 86 units apart, the first 45 down.
    ItemRank* AddRow(int i);
    // Rows on the list (those being removed are not counted).
    int RowsShown() const;

  protected:
    void OnOpened() override;
    void Build() override;

  private:
    void BuildCodeEntry(Engine::Node* box);
};
