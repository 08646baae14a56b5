#pragma once

#include "DevLobby.h"

#include <cstdint>

// Seats the house players that make a fresh lobby look lived in. Everything is
// derived from the class and room, so the same server start always shows the same
// tables.
class DevBots {
  public:
    // Bots seated in the room at this index of its class (0..7): 0, 3, 6, 9, 2, 9, 5, 1.
    static int BotCount(int roomIndex);
    // Fills `room` (index `roomIndex` of its class) with its bots.
    static void Populate(DevRoom& room, int roomIndex);
    // One bot for this room and seat: a name, a level within the room's rule and
    // chips between the room's minimum and about forty stakes.
    static DevSeat Make(const DevRoom& room, int seat);

  private:
    static std::uint32_t Hash(int roomClass, int roomId, int seat);
};
