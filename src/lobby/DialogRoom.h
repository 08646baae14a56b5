#pragma once
#include "core/Screen.h"
#include "core/Ui.h"
#include "engine/Widgets.h"

#include <cstdint>

class ItemRoom;
struct Room;

// The room list: pick a room class (three-card or two-card tab, then a class
// button), see its rooms with stake and occupancy, and join one with two taps
// on its row. The rows are made by the room-list command from ItemRoomPrefab.
class DialogRoom : public LobbyPanel {
  public:
    static DialogRoom* reference;
    DialogRoom() { reference = this; }
    ~DialogRoom() override {
        if (reference == this) reference = nullptr;
    }

    Engine::Node* PanelList = nullptr;
    Engine::Node* GridRoom = nullptr;
    Engine::ScrollView* Content = nullptr;
    Engine::Node* ItemRoomPrefab = nullptr;

    // Class markers
    Engine::Node* Tab1 = nullptr;
    Engine::Node* Tab2 = nullptr;
    Engine::Node* ButtonRoom3Card1 = nullptr;
    Engine::Node* ButtonRoom3Card2 = nullptr;
    Engine::Node* ButtonRoom3Card3 = nullptr;
    Engine::Node* ButtonRoom3Card4 = nullptr;
    Engine::Node* ButtonRoom3Card5 = nullptr;
    Engine::Node* ButtonRoom2Card1 = nullptr;
    Engine::Node* ButtonRoom2Card2 = nullptr;
    Engine::Node* ButtonRoom2Card3 = nullptr;
    Engine::Node* ButtonRoom2CardSpecial = nullptr;
    Engine::Node* SetRoom3 = nullptr;
    Engine::Node* SetRoom2 = nullptr;
    Engine::Node* HeaderSelected3Card = nullptr;
    Engine::Node* HeaderSelected2Card = nullptr;
    // The one-card game: its tab's marker, its list header and the note that
    // stands where the other tabs have their class buttons.
    Engine::Node* Tab3 = nullptr;
    Engine::Node* HeaderSelected1Card = nullptr;
    Engine::Node* SetRoom1 = nullptr;

    // The free-seat filter's check mark; its name ("TickNo" / "TickYes") is its state.
    Engine::Node* Tick = nullptr;

    // The notice that the server no longer held the player at the table.
    Engine::Node* PanelTableClosed = nullptr;
    void ShowTableClosed();
    // The notice that the room the player was still in could not be reached.
    Engine::Node* PanelRoomUnreachable = nullptr;
    void ShowRoomUnreachable();

    float TimeForSelectServer = 0;
    bool ShowOnlyEmptyRoom = false;

    void Show() override;
    // Destroys every room row.
    void RemoveRows() override;
    // Marks the requested class: its tab, its button, its group and header.
    // Classes without an entry in the list (2, 10, others) change nothing.
    void SetRoomClassMarker(int32_t roomClass);
    // A new row for `room` at place `index` of the sorted list.
    ItemRoom* AddRow(const Room& room, int index);
    // Height of the row area for `count` rooms.
    void SetGridHeight(int count);

    static constexpr float RowTop = 35;
    static constexpr float RowStep = 65;

    void OnClickRefresh();
    void OnClickEmptyRoom();
    void OnClickPlayRoom();

  protected:
    void PlayShowCue() override;
    void OnOpened() override;
    void Build() override;

  private:
    Engine::Button* ClassButton(Engine::Node* parent, const std::string& name, const Ui::Caption& caption,
                                Engine::Vec2 pos, Engine::Vec2 size, int32_t type, const std::string& marker,
                                Engine::Node** markerOut);
    Engine::Node* ListHeader(const std::string& name, const Ui::Caption& title, Engine::Color tint);
    void ShowTick();
};
