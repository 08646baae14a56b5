#pragma once
#include <cstdint>
#include <string>
#include <string_view>

class ItemPlayer;

// One occupied seat as the server describes it in the full record of eleven
// "&" sub-fields: number, id, name, level, money, bet, state, last action and
// the three card codes.
struct SeatRecord {
    int32_t Seat = -1;
    std::string FacebookID;
    std::string FacebookName;
    int32_t Level = 0;
    int64_t Money = 0;
    int64_t Bet = 0;
    std::string State;
    std::string SubState;
    std::string Deck1, Deck2, Deck3;

    // Reads every sub-field (checked: a missing one or a bad number throws),
    // so a bad record changes no seat.
    static SeatRecord Parse(std::string_view record);
    void ApplyTo(ItemPlayer& seat) const;
};
