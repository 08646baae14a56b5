#pragma once

#include <string>
#include <string_view>

// Player pictures drawn on demand: a round, smiling face on a coloured ground,
// its colours and expression taken from a hash of the player's id, so every
// player keeps the same face.
class DevAvatar {
  public:
    static constexpr int MinSize = 1;
    static constexpr int MaxSize = 1024;

    // The face as PNG bytes; empty when the size is outside MinSize..MaxSize or
    // encoding fails.
    static std::string Png(std::string_view id, int width, int height);
};
