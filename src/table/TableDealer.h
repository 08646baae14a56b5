#pragma once
#include <array>
#include <cstdint>
#include <vector>

class DialogGame;

// The dealer's part of a hand: the sweep that opens the deal, the small
// face-down cards that fly from the dealer's hand to the playing seats one
// every 0.1 s, and the collection at the end of the hand.
//
// The deal runs in seat order from the table's TurnFirst upward with
// wrap-around; a pass gives one card to every seat whose State is "Playing".
class TableDealer {
  public:
    explicit TableDealer(DialogGame& table) : mTable(table) {}
    TableDealer(const TableDealer&) = delete;
    TableDealer& operator=(const TableDealer&) = delete;

    static constexpr float DealWait = 1.0f; // from the deal command to the first card
    static constexpr float CardGap = 0.1f;  // between two departures
    static constexpr float CardFlight = 0.1f;
    static constexpr float CollectWait = 0.5f; // from the collection to removing the small cards

    // Sweep the chips to the pot, show betsum and deal three cards (one in
    // the one-card game) one second later.
    void GiveDeck(int64_t betsum);
    // The same for the two-card start: two cards one second later.
    void Give2DeckGive1(int64_t betsum);
    void GiveDeckToPlayers();
    void Give2DeckToPlayers();
    void PlaySoundCardGive();
    void KeepAllDeck();

    // The seats dealt in one pass, in dealing order, given which seats play.
    static std::vector<int> DealOrder(int32_t turnFirst, const std::array<bool, 9>& playing);

  private:
    void Sweep(int64_t betsum, int32_t state);
    void Deal(int passes);

    DialogGame& mTable;
};
