/*
 * Reaches the current table, stopping with an exception when there is none, and searches its
 * non-null seats for an identity.
 */
#include "seat/SeatTable.h"
#include "seat/ItemPlayer.h"

#include <stdexcept>

SeatTable& SeatTable::Built() {
    if (!mCurrent) throw std::runtime_error("the card table is not built");
    return *mCurrent;
}

bool SeatTable::Seated(const std::string& facebookId) const {
    for (const ItemPlayer* p : Players)
        if (p && p->FacebookID == facebookId) return true;
    return false;
}
