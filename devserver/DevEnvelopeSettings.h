#pragma once

#include <array>
#include <cstdint>
#include <string>

// What the development red-envelope server hands out.
struct DevEnvelopeSettings {
    static constexpr int ClassCount = 7;
    // The classes by their amounts, in the order of the counts on the wire.
    static constexpr std::array<int, ClassCount> Classes = {50, 90, 100, 150, 300, 500, 1000};

    // Draws a new account holds in each class, in the order of Classes.
    std::array<int, ClassCount> Draws = {3, 2, 1, 0, 0, 0, 0};
    // Seed of the prize draws: the same seed and the same requests give the same prizes.
    std::uint64_t Seed = 1;

    // Reads "3,2,1" (up to seven counts, the missing ones 0; a single "0" gives
    // no draws at all); false and a reason when the text is not such a list.
    bool ReadDraws(const std::string& text, std::string* error);
};
