#pragma once

#include <array>
#include <string>
#include <string_view>

// An operator theme for the client's ten artwork slots, painted on demand: a
// festival night over the lobby (sky lanterns, fireworks, bunting), sea-wave
// back panels, a blue felt with a navy rim, a dealer in a red dress, a
// draw screen in royal blue, an advert, and the profile, ranking and shop
// panels. Each picture has the size of the place it fills in the client.
class DevArtTheme {
  public:
    struct Slot {
        const char* Name; // as in "/art/{Name}.png"
        int Width, Height;
    };
    // In the order of the player information's artwork fields.
    static constexpr std::array<Slot, 10> Slots = {{{"ads", 860, 480},
                                                    {"bg_lobby", 1280, 720},
                                                    {"bg_room", 1280, 630},
                                                    {"bg_angpao", 1060, 640},
                                                    {"bg_gameroom", 1100, 560},
                                                    {"bg_back", 1280, 720},
                                                    {"bg_profile", 900, 520},
                                                    {"bg_rank", 1000, 600},
                                                    {"bg_shop", 1000, 560},
                                                    {"dealer", 200, 230}}};

    // The slot's picture as PNG bytes; empty for a name that is no slot (or
    // when encoding fails).
    static std::string Png(std::string_view slot);
};
