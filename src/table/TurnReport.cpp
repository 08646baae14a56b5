/*
 * Reads the two kinds of action message into one struct, checking the seat first, so that both can
 * be applied by the same code.
 */
#include "table/TurnReport.h"
#include "net/Fields.h"

#include <stdexcept>

namespace {

int32_t SeatField(const Net::Fields& f) {
    const int32_t seat = f.Int(1);
    if (seat < 0 || seat > 8) throw std::out_of_range("seat " + std::to_string(seat) + " is outside 0 to 8");
    return seat;
}

} // namespace

TurnReport TurnReport::Parse(const Net::Fields& f) {
    TurnReport r;
    r.Seat = SeatField(f);
    r.State = f.Str(2);
    r.SubState = f.Str(3);
    r.Bet = f.Long(4);
    r.Money = f.Long(5);
    // Pot and Doubled keep their zeros, which marks the pot as not reported.
    return r;
}

TurnReport TurnReport::ParseOneCard(const Net::Fields& f) {
    TurnReport r;
    r.Seat = SeatField(f);
    r.State = f.Str(2);
    r.SubState = f.Str(3);
    r.Bet = f.Long(4);
    // The pot and the doubled mark stand before the money here, which moves it from field 5 to
    // field 7.
    r.Pot = f.Long(5);
    r.Doubled = f.Int(6);
    r.Money = f.Long(7);
    return r;
}
