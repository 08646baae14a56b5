#pragma once
#include <cstdint>
#include <string>

class DialogGame;
namespace Engine {
class Node;
} // namespace Engine

// The chips of a hand on the table: a stake is a chip that slides from the
// seat to its resting point and a bet panel with the seat's total; the sweep
// sends every seat chip into the pot, settlement sends the pot to the winner.
// Every amount comes from the server; nothing here computes a stake.
//
// Chips are copies of the table's chip template, found again by tag:
// "ItemMoney" at a seat, "ItemMoneyCenter" in the pot (and at the winner).
class TableChips {
  public:
    explicit TableChips(DialogGame& table) : mTable(table) {}
    TableChips(const TableChips&) = delete;
    TableChips& operator=(const TableChips&) = delete;

    static constexpr float SlideToRest = 0.1f;
    static constexpr float SlideToPot = 0.2f;
    static constexpr float SlideToWinner = 0.2f;
    static constexpr float PotOnEntryWait = 1.5f;
    static constexpr float DoubledPotWait = 0.5f;

    void BetFirst();
    void RaiseOrCallMoney(int32_t id, int64_t bet, int32_t havebetx2);
    void BetKeepFinalMoney(int64_t betsum);
    void CreateBetSumObject();
    void ThreadBetX2toCenter();
    // `gain` > 0 is written beside the winner's marker.
    void GiveMoneyToWinner(int32_t winnerid, int64_t gain = 0);

    // Every seat chip goes to the pot; the seats' bet panels clear.
    void SweepToPot();
    // The pot slot shows betsum with a short pulse.
    void ShowPot(int64_t betsum);
    // The chip picture for a stake: bigger stakes, richer chips.
    static std::string ChipSprite(int64_t bet);
    // Reports an install-attribution event by its name in the settings.
    static void TrackEvent(const std::string& name);

  private:
    // A chip from the template on seat s's view at Moneys0 of display position p.
    Engine::Node* MakeChip(int32_t seat, int p, int64_t bet);
    void PlaceSeatChip(int32_t seat, int64_t bet);

    DialogGame& mTable;
};
