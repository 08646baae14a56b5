#pragma once
#include "engine/Widgets.h"
#include "seat/DeckPicture.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

class ItemPlayer;

// One entry of the top-money list, as the web service sends it.
struct PlayerRank {
    std::string FbID;
    std::string FbName;
    std::string Rank; // zero-based place, decimal text
    std::string Money;
};

// What the seats and the table's social parts read of the table they belong
// to: the room on screen, the seat views, the rotation and the places the
// seats' chips and cards go. The card table is one (it derives from it); the
// parts below it reach it here and tell it what happened through the
// callbacks it sets when it builds them, never through the table's class.
class SeatTable {
  public:
    // The table that is built, or null.
    static SeatTable* Current() { return mCurrent; }
    // The same; throws std::runtime_error when there is none, so that a table
    // command that comes first stops at once.
    static SeatTable& Built();

    static constexpr int SeatCount = 9;

    SeatTable(const SeatTable&) = delete;
    SeatTable& operator=(const SeatTable&) = delete;

    int32_t RoomID = -1;
    int32_t RoomLevel = -1;
    std::vector<PlayerRank> TempRankPlayer;
    int32_t mRatateAddValue = 0;

    std::array<ItemPlayer*, SeatCount> Players{};
    std::array<Engine::Node*, SeatCount> Moneys1{};
    std::array<Engine::Node*, SeatCount + 1> PanelMoney{};
    std::array<Engine::Label*, SeatCount + 1> LabelMoney{};
    Engine::Node* GirlHand = nullptr;
    // Card pictures by card-picture index (ConvertTextuerCard).
    std::vector<std::string> CardTexture = DeckPicture::MakeCardTexture();

    // The display position of seat s under the current rotation.
    int DisplayPosition(int seat) const { return ((seat + mRatateAddValue) % 9 + 9) % 9; }
    // Whether a seat of the table holds this identity.
    bool Seated(const std::string& facebookId) const;

  protected:
    SeatTable() { mCurrent = this; }
    ~SeatTable() {
        if (mCurrent == this) mCurrent = nullptr;
    }

  private:
    static inline SeatTable* mCurrent = nullptr;
};
