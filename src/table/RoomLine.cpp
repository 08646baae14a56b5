/*
 * Reads a run of message fields into a value of its own, then copies that to the table in a
 * separate step.
 */
#include "table/RoomLine.h"
#include "core/GameLanguage.h"
#include "net/Fields.h"
#include "table/DialogGame.h"

#include <stdexcept>

RoomLine RoomLine::Parse(const Net::Fields& f, size_t first) {
    RoomLine r;
    r.RoomID = f.Int(first + At::RoomID);
    r.RoomLevel = f.Int(first + At::RoomLevel);
    const int32_t name = f.Int(first + At::RoomName);
    r.MinBet = f.Long(first + At::MinBet);
    r.PlayerCount = f.Int(first + At::PlayerCount);
    r.UserCount = f.Int(first + At::UserCount);
    r.BetSum = f.Long(first + At::BetSum);
    r.State = f.Str(first + At::State);
    const auto& names = GameLanguage::reference->RoomName;
    // The negative test must come before the cast, which would turn -1 into a huge index. With 20
    // names, 0 to 19 pass, while -1 and 20 throw.
    if (name < 0 || static_cast<size_t>(name) >= names.size())
        throw std::out_of_range("room name index " + std::to_string(name) + " is outside the table");
    r.RoomName = names[static_cast<size_t>(name)];
    r.RoomNameIndex = name;
    return r;
}

void RoomLine::ApplyTo(DialogGame& table) const {
    table.RoomID = RoomID;
    table.RoomLevel = RoomLevel;
    table.RoomName = RoomName;
    table.RoomNameIndex = RoomNameIndex;
    table.MinBet = MinBet;
    table.PlayerCount = PlayerCount;
    table.UserCount = UserCount;
    table.BetSum = BetSum;
    // Needs the copies above to be done: these two calls receive no values and can work only from
    // what the table holds.
    if (!NoHandUnderWay()) table.CreateBetSumObject();
    table.UpdateRoomDetail();
}
