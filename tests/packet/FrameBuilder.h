#pragma once

#include "packet/NetPacket.h"

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

// Wire bytes of test frames.
class FrameBuilder {
  public:
    // A frame with the given opcode whose payload is one string.
    static std::vector<std::uint8_t> StringFrame(std::int16_t code, std::string_view text);
    // A frame with the given opcode and raw payload.
    static std::vector<std::uint8_t> RawFrame(std::int16_t code, std::span<const std::uint8_t> payload);
    // Just a header announcing `length` bytes.
    static std::vector<std::uint8_t> Header(int length, std::int16_t code = 1);
};
