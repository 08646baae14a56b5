/*
 * Decodes big-endian integers and zero-ended text from byte spans and formats hex dumps. The span
 * overloads start at 0 unless told otherwise, check the range through Window and pass the single
 * bytes to the overloads that shift them together. Signed results are the unsigned ones cast to
 * the same width, so the byte order is settled in one place for each width. No state is kept
 * between calls.
 */
#include "packet/NetMarshal.h"

#include <algorithm>
#include <cstdio>
#include <stdexcept>

namespace Brindle {

namespace {

std::span<const std::uint8_t> Window(std::span<const std::uint8_t> bytes, std::size_t start,
                                     std::size_t size) {
    // Compares size with what remains after start, because start + size could wrap around for a
    // huge start. With 10 bytes, start 8 and size 4, the test is 2 < 4 and throws.
    if (start > bytes.size() || bytes.size() - start < size)
        throw std::out_of_range("NetMarshal: not enough bytes");
    return bytes.subspan(start, size);
}

} // namespace

// A span without a 0 byte is converted whole, and an empty span gives an empty string, not
// nullopt.
std::optional<std::string> NetMarshal::ConvertToString(std::optional<std::span<const std::uint8_t>> bytes) {
    if (!bytes) return std::nullopt;
    const auto end = std::find(bytes->begin(), bytes->end(), std::uint8_t{0});
    return std::string(bytes->begin(), end);
}

std::int32_t NetMarshal::ConvertToInt32(std::span<const std::uint8_t> bytes) {
    return ConvertToInt32(bytes, 0);
}

std::int32_t NetMarshal::ConvertToInt32(std::span<const std::uint8_t> bytes, std::size_t start) {
    // The cast keeps the bits: FF FF FF FE is 4294967294 unsigned and -2 here.
    return static_cast<std::int32_t>(ConvertToUInt32(bytes, start));
}

std::int32_t NetMarshal::ConvertToInt32(std::uint8_t v1, std::uint8_t v2, std::uint8_t v3, std::uint8_t v4) {
    return static_cast<std::int32_t>(ConvertToUInt32(v1, v2, v3, v4));
}

std::uint32_t NetMarshal::ConvertToUInt32(std::span<const std::uint8_t> bytes) {
    return ConvertToUInt32(bytes, 0);
}

std::uint32_t NetMarshal::ConvertToUInt32(std::span<const std::uint8_t> bytes, std::size_t start) {
    const auto b = Window(bytes, start, 4);
    return ConvertToUInt32(b[0], b[1], b[2], b[3]);
}

std::uint32_t NetMarshal::ConvertToUInt32(std::uint8_t v1, std::uint8_t v2, std::uint8_t v3,
                                          std::uint8_t v4) {
    // Each byte is widened to 32 unsigned bits first; a plain uint8_t would become a signed int,
    // and the shift by 24 could reach its sign bit. 00 00 01 02 gives 258.
    return (std::uint32_t{v1} << 24) | (std::uint32_t{v2} << 16) | (std::uint32_t{v3} << 8) |
           std::uint32_t{v4};
}

std::int16_t NetMarshal::ConvertToInt16(std::span<const std::uint8_t> bytes) {
    return ConvertToInt16(bytes, 0);
}

std::int16_t NetMarshal::ConvertToInt16(std::span<const std::uint8_t> bytes, std::size_t start) {
    return static_cast<std::int16_t>(ConvertToUInt16(bytes, start));
}

std::int16_t NetMarshal::ConvertToInt16(std::uint8_t v1, std::uint8_t v2) {
    return static_cast<std::int16_t>(ConvertToUInt16(v1, v2));
}

std::uint16_t NetMarshal::ConvertToUInt16(std::span<const std::uint8_t> bytes) {
    return ConvertToUInt16(bytes, 0);
}

std::uint16_t NetMarshal::ConvertToUInt16(std::span<const std::uint8_t> bytes, std::size_t start) {
    const auto b = Window(bytes, start, 2);
    return ConvertToUInt16(b[0], b[1]);
}

std::uint16_t NetMarshal::ConvertToUInt16(std::uint8_t v1, std::uint8_t v2) {
    // Promotion to int is enough here, since the result needs just 16 bits: 12 34 gives 0x1234.
    return static_cast<std::uint16_t>((v1 << 8) | v2);
}

std::string NetMarshal::ToHexDump(std::string_view description, std::span<const std::uint8_t> bytes) {
    return ToHexDump(description, bytes, 0, bytes.size());
}

std::string NetMarshal::ToHexDump(std::string_view description, std::span<const std::uint8_t> bytes,
                                  std::size_t start, std::size_t count) {
    // One range check covers the whole dump, so the loop needs to test only for the end of the
    // last line.
    const auto dump = Window(bytes, start, count);
    std::string out(description);
    out += '\n';
    char hex[16];
    for (std::size_t line = 0; line < dump.size(); line += 16) {
        // start is added so that the offset refers to the caller's span: a dump from 32 begins
        // with "0020: ". With a count of 0 only the description line is produced.
        std::snprintf(hex, sizeof hex, "%04zX: ", start + line);
        out += hex;
        std::string text;
        // Runs through 16 columns even on a short last line, so that the text column stays
        // aligned: with 5 bytes left, 11 blanks of three spaces follow.
        for (std::size_t i = line; i < line + 16; ++i) {
            if (i < dump.size()) {
                const std::uint8_t b = dump[i];
                std::snprintf(hex, sizeof hex, "%02X ", b);
                out += hex;
                text += (b < 32 || b > 127) ? '.' : static_cast<char>(b);
            } else {
                out += "   ";
            }
        }
        out += "  ";
        out += text;
        out += '\n';
    }
    return out;
}

} // namespace Brindle
