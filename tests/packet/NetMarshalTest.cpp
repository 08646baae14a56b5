/*
 * Pins down the exact text of NetMarshal's hex dump, its big-endian integer conversions and its
 * handling of text. Reads that would pass the end of the array must throw std::out_of_range.
 */
#include "packet/NetMarshal.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

using Brindle::NetMarshal;

TEST(NetMarshalTest, HexDumpLayout) {
    std::vector<std::uint8_t> bytes;
    // Eighteen bytes, 0x3E to 0x4F before the changes below, fill one row of 16 and leave two for
    // a second.
    for (int i = 0; i < 18; ++i)
        bytes.push_back(static_cast<std::uint8_t>(0x3E + i));
    bytes[1] = 0x0A; // below 32
    bytes[2] = 0x80; // above 127
    bytes[3] = 0x7F; // 127 itself is shown
    const std::string dump = NetMarshal::ToHexDump("Packet", bytes);
    // The literal is split after \x7f because a hex escape would swallow the B, C, D, E and F that
    // follow.
    EXPECT_EQ(dump, "Packet\n"
                    "0000: 3E 0A 80 7F 42 43 44 45 46 47 48 49 4A 4B 4C 4D   >..\x7f"
                    "BCDEFGHIJKLM\n"
                    "0010: 4E 4F " +
                        std::string(14 * 3, ' ') + "  NO\n");
}

TEST(NetMarshalTest, HexDumpOfAPartCountsOffsetsInTheWholeArray) {
    const std::vector<std::uint8_t> bytes(40, 'a');
    // Offset 20 prints as 0014. The 14 missing bytes are padded with three blanks each, which
    // keeps the text column aligned.
    EXPECT_EQ(NetMarshal::ToHexDump("", bytes, 20, 2),
              "\n0014: 61 61 " + std::string(14 * 3, ' ') + "  aa\n");
    // Starting at the very end is allowed for a count of 0, but 30 + 11 passes the 40 bytes.
    EXPECT_EQ(NetMarshal::ToHexDump("none", bytes, 40, 0), "none\n");
    EXPECT_THROW(NetMarshal::ToHexDump("x", bytes, 30, 11), std::out_of_range);
}

TEST(NetMarshalTest, IntegersAreBigEndian) {
    const std::vector<std::uint8_t> bytes = {0xFF, 0xFE, 0x01, 0x02, 0x03};
    EXPECT_EQ(NetMarshal::ConvertToInt32(bytes), static_cast<std::int32_t>(0xFFFE0102));
    EXPECT_EQ(NetMarshal::ConvertToUInt32(bytes, 1), 0xFE010203u);
    EXPECT_EQ(NetMarshal::ConvertToInt16(bytes), -2);
    EXPECT_EQ(NetMarshal::ConvertToUInt16(bytes, 3), 0x0203);
    EXPECT_EQ(NetMarshal::ConvertToInt32(0x80, 0, 0, 1), static_cast<std::int32_t>(0x80000001));
    EXPECT_EQ(NetMarshal::ConvertToUInt16(0xAB, 0xCD), 0xABCD);
    // Four bytes from index 2 would need six, and there are five.
    EXPECT_THROW(NetMarshal::ConvertToInt32(bytes, 2), std::out_of_range);
    EXPECT_THROW(NetMarshal::ConvertToUInt16(bytes, 4), std::out_of_range);
}

TEST(NetMarshalTest, TextStopsAtTheFirstZeroAndAbsentStaysAbsent) {
    const std::vector<std::uint8_t> bytes = {'h', 'i', 0, 'x'};
    EXPECT_EQ(NetMarshal::ConvertToString(std::span<const std::uint8_t>(bytes)), "hi");
    EXPECT_EQ(NetMarshal::ConvertToString(std::nullopt), std::nullopt);
}
