#pragma once
#include "core/Money.h"
#include "core/Screen.h"

#include <cstdint>
#include <string>

// The card table: the room record, the nine seats, the dealer and the pot.
class DialogGame : public Screen {
  public:
    static DialogGame* reference;
    DialogGame() { reference = this; }
    ~DialogGame() override {
        if (reference == this) reference = nullptr;
    }

    int32_t RoomID = -1;
    int32_t RoomLevel = -1;
    std::string RoomName;
    int64_t MinBet = 0;
    int32_t PlayerCount = 0;
    int32_t UserCount = 0;
    int64_t BetSum = 0;

    void Show() override;
    // Leaves the table; backToRoomList opens the room list again.
    void Hide(bool backToRoomList);
    void Hide() override { Hide(true); }
    // Removes everything a hand left on the table.
    void ClearRoom();

    static std::string ConvertMoney(int64_t v) { return FormatMoney(v, MoneyFormat::Grouped); }
    static std::string ConvertMoney2(int64_t v) { return FormatMoney(v, MoneyFormat::WholeMillions); }

  protected:
    void Build() override;
};
