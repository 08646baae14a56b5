#pragma once
#include <cstdint>
#include <string>

namespace Net {
class Fields;
}

// One seat's action as the server reports it: "ROOMTURNACTION" (seat, state,
// last action, bet, money) and the one-card game's "ROOMTURN1DECK", which also
// carries the pot and whether the stake was doubled into it
// (seat, state, last action, bet, pot, doubled, money).
struct TurnReport {
    int32_t Seat = -1;
    std::string State;
    std::string SubState;
    int64_t Bet = 0;
    int64_t Pot = 0;
    int32_t Doubled = 0;
    int64_t Money = 0;

    // Both read every field; a seat outside 0 to 8 throws.
    static TurnReport Parse(const Net::Fields& f);
    static TurnReport ParseOneCard(const Net::Fields& f);
};
