#pragma once
#include "core/LanguageListener.h"
#include "engine/Widgets.h"
#include "table/HandRecord.h"

#include <string>

class DialogGame;

// The table's hand history: a button beside the room line opens a panel that
// lists the hands of this visit, newest first, in a scrolling list; Escape or
// its close button closes it. A language switch lays the rows out again.
class PanelHandHistory : public Engine::Component, public LanguageListener {
  public:
    PanelHandHistory() { RunWhenInactive = true; }
    static PanelHandHistory* reference;
    ~PanelHandHistory() override;

    // Makes the opener and the panel on the table.
    static void Build(DialogGame& table);

    void Show();
    void Hide();
    bool IsOpen() const;
    // Lays the list out again from the table's history (captions in the current language).
    void Refresh();
    void OnLanguageChanged() override { Refresh(); }

    Engine::Node* Panel = nullptr;
    Engine::Label* Title = nullptr;
    Engine::ScrollView* List = nullptr;
    Engine::Label* Empty = nullptr;
    static constexpr const char* RowTag = "ItemHandRow";
    static constexpr float RowWidth = 940;

  private:
    // Adds one hand's row hanging from `top` (down is negative); returns its height.
    float AddRow(const HandRecord& hand, size_t index, float top);
    DialogGame* mTable = nullptr;
};
