#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace Brindle {

// Byte helpers for packet payloads. Multi-byte values are big-endian; reads outside the array throw
// std::out_of_range.
class NetMarshal {
  public:
    NetMarshal() = delete;

    // The bytes up to the first 0 byte as text; no input gives no text.
    static std::optional<std::string> ConvertToString(std::optional<std::span<const std::uint8_t>> bytes);

    static std::int32_t ConvertToInt32(std::span<const std::uint8_t> bytes);
    static std::int32_t ConvertToInt32(std::span<const std::uint8_t> bytes, std::size_t start);
    static std::int32_t ConvertToInt32(std::uint8_t v1, std::uint8_t v2, std::uint8_t v3, std::uint8_t v4);
    static std::uint32_t ConvertToUInt32(std::span<const std::uint8_t> bytes);
    static std::uint32_t ConvertToUInt32(std::span<const std::uint8_t> bytes, std::size_t start);
    static std::uint32_t ConvertToUInt32(std::uint8_t v1, std::uint8_t v2, std::uint8_t v3, std::uint8_t v4);
    static std::int16_t ConvertToInt16(std::span<const std::uint8_t> bytes);
    static std::int16_t ConvertToInt16(std::span<const std::uint8_t> bytes, std::size_t start);
    static std::int16_t ConvertToInt16(std::uint8_t v1, std::uint8_t v2);
    static std::uint16_t ConvertToUInt16(std::span<const std::uint8_t> bytes);
    static std::uint16_t ConvertToUInt16(std::span<const std::uint8_t> bytes, std::size_t start);
    static std::uint16_t ConvertToUInt16(std::uint8_t v1, std::uint8_t v2);

    // The description and a line break, then per 16 bytes: "OOOO: " (offset in `bytes`, upper-case
    // hex), "XX " per byte ("   " for missing ones), two spaces, the bytes as characters (below 32 or
    // above 127 as '.') and a line break.
    static std::string ToHexDump(std::string_view description, std::span<const std::uint8_t> bytes);
    static std::string ToHexDump(std::string_view description, std::span<const std::uint8_t> bytes,
                                 std::size_t start, std::size_t count);
};

} // namespace Brindle
