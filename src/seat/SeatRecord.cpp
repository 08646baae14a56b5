/*
 * Turns one "&"-separated record into a seat's fields in two steps: Parse reads the values by
 * position into a local record, and ApplyTo copies them out with plain assignments.
 */
#include "seat/SeatRecord.h"
#include "net/Fields.h"
#include "seat/ItemPlayer.h"

SeatRecord SeatRecord::Parse(std::string_view record) {
    Net::Fields f(record, '&');
    SeatRecord r;
    r.Seat = f.Int(0);
    r.FacebookID = f.Str(1);
    r.FacebookName = f.Str(2);
    r.Level = f.Int(3);
    r.Money = f.Long(4);
    r.Bet = f.Long(5);
    r.State = f.Str(6);
    r.SubState = f.Str(7);
    r.Deck1 = f.Str(8);
    r.Deck2 = f.Str(9);
    r.Deck3 = f.Str(10);
    return r;
}

// Overwrites all eleven fields, the seat number going to ID.
void SeatRecord::ApplyTo(ItemPlayer& seat) const {
    seat.ID = Seat;
    seat.FacebookID = FacebookID;
    seat.FacebookName = FacebookName;
    seat.Level = Level;
    seat.Money = Money;
    seat.Bet = Bet;
    seat.State = State;
    seat.SubState = SubState;
    seat.Deck1 = Deck1;
    seat.Deck2 = Deck2;
    seat.Deck3 = Deck3;
}
