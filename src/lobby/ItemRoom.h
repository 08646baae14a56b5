#pragma once
#include "engine/Widgets.h"

#include <cstdint>
#include <memory>
#include <string>

// One room of the room list, as the room-list command delivers it.
struct Room {
    std::string ID;
    std::string Level;
    std::string Name;
    int32_t NameIndex = -1; // into the room-name table, so the name follows the language
    int64_t Bet = 0;
    int32_t UserCount = 0;
    int32_t PlayerCount = 0;
    int32_t TimeCount = 0;

    // Parses one "$"-separated record: ID, Level, name index, Bet,
    // PlayerCount, UserCount, TimeCount (a trailing "$" is allowed). Throws on
    // a missing or malformed sub-field or a name index outside the table.
    static Room Parse(std::string_view record);
};

// The list order: the room with more people first.
struct Ascent {
    // <0 when p1 comes first, >0 when p2 does, 0 for equal counts.
    static int Compare(const Room& p1, const Room& p2) {
        return p2.UserCount < p1.UserCount ? -1 : (p2.UserCount > p1.UserCount ? 1 : 0);
    }
    bool operator()(const Room& a, const Room& b) const { return Compare(a, b) < 0; }
};

// A row of the room list. The first tap selects the row (red background,
// GameManager::RoomID = its id); a second tap on the selected row joins the
// room a quarter of a second later.
class ItemRoom : public Engine::Component {
  public:
    static constexpr const char* Tag = "ItemRoom";

    Engine::Picture* Background = nullptr;
    Engine::Label* LabelID = nullptr;
    Engine::Label* LabelName = nullptr;
    Engine::Label* LabelBet = nullptr;
    Engine::Label* LabelPlayerCount = nullptr;
    Engine::Picture* SliderPlayerCount = nullptr;
    Engine::Label* LabelUserCount = nullptr;
    Engine::Label* LabelSpeed = nullptr;

    static const Engine::Color Idle;
    static const Engine::Color Selected;
    static const Engine::Color Pressed;

    // Writes the row's labels from a room.
    void SetRoom(const Room& room);
    // Tints the row (Idle, Selected or Pressed) and keeps its text readable on it.
    void Paint(Engine::Color background);
    void OnClick();
    bool IsSelected() const;

    void OnAttached() override;
    std::unique_ptr<Engine::Component> Clone(const Engine::CloneMap& map) const override;

    // The row template (inactive) under parent, carrying this component.
    static Engine::Node* MakeTemplate(Engine::Node* parent);

  private:
    void ButtonPlayRoomEvent();
};
