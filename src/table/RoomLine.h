#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

class DialogGame;
namespace Net {
class Fields;
}

// The room line of "ROOMJOIN" (from field 2) and of the table form of
// "USERALLINFO" (from field 13): eight consecutive fields.
struct RoomLine {
    struct At {
        static constexpr size_t RoomID = 0;
        static constexpr size_t RoomLevel = 1;
        static constexpr size_t RoomName = 2;
        static constexpr size_t MinBet = 3;
        static constexpr size_t PlayerCount = 4;
        static constexpr size_t UserCount = 5;
        static constexpr size_t BetSum = 6;
        static constexpr size_t State = 7;
        static constexpr size_t Count = 8;
    };

    int32_t RoomID = -1;
    int32_t RoomLevel = -1;
    std::string RoomName; // looked up in the room-name table
    int32_t RoomNameIndex = -1;
    int64_t MinBet = 0;
    int32_t PlayerCount = 0;
    int32_t UserCount = 0;
    int64_t BetSum = 0;
    std::string State;

    // Reads every field and resolves the room name (an index outside the
    // name table throws), so a bad line changes nothing.
    static RoomLine Parse(const Net::Fields& f, size_t first);
    // "WaitPlayer" and "RoomGameWarm": no hand under way.
    bool NoHandUnderWay() const { return State == "WaitPlayer" || State == "RoomGameWarm"; }
    // The room's fields, the pot when a hand is under way, the room label.
    void ApplyTo(DialogGame& table) const;
};
