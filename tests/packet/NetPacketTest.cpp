/*
 * Fixes the byte layout and the position rules of NetPacket without any network. A packet has one
 * position shared by reads and writes, so the tests write, set Offset back to 8, where the payload
 * starts, and read the value again. Packets made from an opcode start behind the header, while
 * packets wrapped around existing bytes start at 0. Other tests cover the limits: the buffer has a
 * fixed size, and a refused operation must leave position and length as they were.
 */
#include "packet/NetPacket.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <stdexcept>
#include <vector>

using Brindle::NetPacket;

namespace {

// Copies the bytes from `from` up to but not including `to`; both are absolute buffer positions,
// header included.
std::vector<std::uint8_t> Bytes(const NetPacket& packet, int from, int to) {
    return {packet.Buffer().begin() + from, packet.Buffer().begin() + to};
}

} // namespace

TEST(NetPacketTest, EmptyPacketHasLengthEightAndChecksum120) {
    NetPacket packet(1);
    packet.WriteHeader();
    EXPECT_EQ(packet.Length(), 8);
    // Bytes 4 and 5 hold the checksum: 119 + 0 + 1 = 120, or 0x78. The opcode is part of the sum.
    EXPECT_EQ(Bytes(packet, 0, 8),
              (std::vector<std::uint8_t>{0x15, 0x99, 0x00, 0x08, 0x00, 0x78, 0x00, 0x01}));
    EXPECT_EQ(packet.Offset(), 8); // the header write leaves the position alone
}

TEST(NetPacketTest, ChecksumWrapsAndIsMaskedOnLongFrames) {
    // 119 + 0x01 + 0x02 + 1000 * 0xFF = 255122 -> 58514 (0xE492) mod 65536 -> 0x6412 after the mask.
    NetPacket packet(0x0102);
    packet.Fill(0xFF, 1000);
    packet.WriteHeader();
    EXPECT_EQ(packet.Length(), 1008);
    // The mask clears the top bit of both checksum bytes: 0xE4 becomes 0x64 and 0x92 becomes 0x12.
    // The length 1008 is 0x03F0.
    EXPECT_EQ(Bytes(packet, 0, 8),
              (std::vector<std::uint8_t>{0x15, 0x99, 0x03, 0xF0, 0x64, 0x12, 0x01, 0x02}));
    // and a frame too short to reach the opcode keeps the seed
    EXPECT_EQ(NetPacket::CalculateChecksum(packet.Buffer(), 6), 119);
}

TEST(NetPacketTest, StringAbcOccupiesCountTextAndTerminator) {
    NetPacket packet(1);
    packet.WriteString("abc");
    EXPECT_EQ(packet.Length(), 8 + 6);
    // The count of 4 includes the terminating zero.
    EXPECT_EQ(Bytes(packet, 8, 14), (std::vector<std::uint8_t>{0x00, 0x04, 'a', 'b', 'c', 0x00}));
    packet.Offset(8);
    EXPECT_EQ(packet.ReadString(), "abc");
    EXPECT_EQ(packet.DataLeft(), 0);
}

TEST(NetPacketTest, EncodingsRoundTripWithTheirByteLayouts) {
    // One encoding: how to write a value, the exact payload bytes expected, and a check that reads
    // the value back. The loop below derives the expected length and position from the size of
    // Wire.
    struct Case {
        const char* Name;
        std::function<void(NetPacket&)> WriteValue;
        std::vector<std::uint8_t> Wire;
        std::function<bool(NetPacket&)> ReadsBack;
    };
    // Integers go high byte first unless written as low endian, but float and double go low byte
    // first: 1.5f is 0x3FC00000 and is stored as 00 00 C0 3F. A plain string counts and stores its
    // terminator, whereas a bounded one has none: "abcdef" cut to 3 gives 00 03 'a' 'b' 'c'.
    const std::vector<Case> cases = {
        {"bool",
         [](NetPacket& p) { p.WriteBoolean(true); },
         {1},
         [](NetPacket& p) { return p.ReadBoolean(); }},
        {"byte",
         [](NetPacket& p) { p.WriteByte(0xAB); },
         {0xAB},
         [](NetPacket& p) { return p.ReadByte() == 0xAB; }},
        {"short",
         [](NetPacket& p) { p.WriteShort(-2); },
         {0xFF, 0xFE},
         [](NetPacket& p) { return p.ReadShort() == -2; }},
        {"short low endian",
         [](NetPacket& p) { p.WriteShortLowEndian(0x1234); },
         {0x34, 0x12},
         [](NetPacket& p) { return p.ReadShortLowEndian() == 0x1234; }},
        {"int",
         [](NetPacket& p) { p.WriteInt(-123456789); },
         {0xF8, 0xA4, 0x32, 0xEB},
         [](NetPacket& p) { return p.ReadInt() == -123456789; }},
        {"float",
         [](NetPacket& p) { p.WriteFloat(1.5f); },
         {0x00, 0x00, 0xC0, 0x3F},
         [](NetPacket& p) { return p.ReadFloat() == 1.5f; }},
        {"double",
         [](NetPacket& p) { p.WriteDouble(-2.0); },
         {0, 0, 0, 0, 0, 0, 0x00, 0xC0},
         [](NetPacket& p) { return p.ReadDouble() == -2.0; }},
        {"empty string",
         [](NetPacket& p) { p.WriteString(""); },
         {0x00, 0x01, 0x00},
         [](NetPacket& p) { return p.ReadString().empty(); }},
        {"utf-8 string",
         [](NetPacket& p) { p.WriteString("\xE0\xB8\x81"); },
         {0x00, 0x04, 0xE0, 0xB8, 0x81, 0x00},
         [](NetPacket& p) { return p.ReadString() == "\xE0\xB8\x81"; }},
        {"bounded string",
         [](NetPacket& p) { p.WriteString("abcdef", 3); },
         {0x00, 0x03, 'a', 'b', 'c'},
         [](NetPacket& p) { return p.ReadString() == "abc"; }},
        {"bounded string shorter than bound",
         [](NetPacket& p) { p.WriteString("ab", 10); },
         {0x00, 0x02, 'a', 'b'},
         [](NetPacket& p) { return p.ReadString() == "ab"; }},
        {"date and time",
         [](NetPacket& p) {
             // The year takes two bytes, 2024 being 0x07E8, and the other five fields take one
             // each.
             p.WriteDateTime({2024, 2, 29, 23, 59, 58});
         },
         {0x07, 0xE8, 2, 29, 23, 59, 58},
         [](NetPacket& p) { return p.ReadDateTime() == NetPacket::DateTime{2024, 2, 29, 23, 59, 58}; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        NetPacket packet(9);
        c.WriteValue(packet);
        const int end = 8 + static_cast<int>(c.Wire.size());
        EXPECT_EQ(packet.Length(), end);
        EXPECT_EQ(Bytes(packet, 8, end), c.Wire);
        packet.Offset(8);
        EXPECT_TRUE(c.ReadsBack(packet));
        // A read must consume exactly what the write produced, or the next field would be read
        // from the wrong place.
        EXPECT_EQ(packet.Offset(), end);
    }
}

TEST(NetPacketTest, ReadingTextRemovesNulsAndReplacesInvalidUtf8) {
    // The count 6 covers all bytes after it. Both zeros vanish, not just the last, and 0xFF, which
    // is never valid in UTF-8, turns into the replacement character EF BF BD.
    const std::vector<std::uint8_t> payload = {0x00, 0x06, 'a', 0x00, 'b', 0xFF, 'c', 0x00};
    NetPacket packet(payload, static_cast<int>(payload.size()));
    EXPECT_EQ(packet.ReadString(), "ab\xEF\xBF\xBD"
                                   "c");
}

TEST(NetPacketTest, ReadsPastTheLengthStayInsideTheBufferAndPastTheBufferFail) {
    // A 12-byte buffer leaves four bytes behind the header, just enough for one int.
    NetPacket packet(1, 0, 12);
    EXPECT_EQ(packet.ReadInt(), 0); // beyond m_length (8) but inside the 12-byte buffer
    EXPECT_THROW(packet.ReadByte(), std::out_of_range);
    EXPECT_EQ(packet.Offset(), 12);
    packet.Offset(10);
    // Four bytes from position 10 would end at 14, past the buffer's 12.
    EXPECT_THROW(packet.ReadInt(), std::out_of_range);
    EXPECT_EQ(packet.Offset(), 10); // a refused read does not move
    // Only one byte is left, too few for the two-byte count. Unlike the numeric reads, ReadString
    // does not throw here.
    packet.Offset(11);
    EXPECT_EQ(packet.ReadString(), ""); // a text that cannot be read is empty
    EXPECT_EQ(packet.Offset(), 11);
}

TEST(NetPacketTest, WritesNeverGrowTheBuffer) {
    NetPacket packet(1, 0, 12);
    packet.WriteShort(7);
    EXPECT_THROW(packet.WriteInt(1), std::out_of_range);
    EXPECT_THROW(packet.WriteString("xy"), std::out_of_range); // needs 5 bytes, 2 left
    EXPECT_THROW(packet.Fill(0, 3), std::out_of_range);
    // The three refused writes left no trace: still the 8 header bytes plus one short.
    EXPECT_EQ(packet.Length(), 10);
    EXPECT_EQ(packet.Offset(), 10);
    EXPECT_THROW(packet.Offset(13), std::out_of_range);
    // Going back 11 from position 10 would end at -1.
    EXPECT_THROW(packet.Skip(-11), std::out_of_range);
    // The last two bytes can still be used, so the limit itself is allowed.
    packet.WriteShort(8);
    EXPECT_EQ(packet.Length(), 12);
}

TEST(NetPacketTest, CopyFromAcceptsAFullBufferAndRefusesMore) {
    // One byte longer than a packet's buffer, so the next two refusals come from the packet's size
    // and not from a short source.
    const std::vector<std::uint8_t> src(NetPacket::DEFAULT_SIZE + 1, 0x5A);
    NetPacket packet(1);
    EXPECT_EQ(packet.CopyFrom(src, 0, 0, NetPacket::DEFAULT_SIZE), NetPacket::DEFAULT_SIZE);
    EXPECT_EQ(packet.Buffer().back(), 0x5A);
    EXPECT_EQ(packet.CopyFrom(src, 0, 0, NetPacket::DEFAULT_SIZE + 1), -1);
    // The third argument is the position in the packet: from 1 on, a full-sized copy is one byte
    // too long.
    EXPECT_EQ(packet.CopyFrom(src, 0, 1, NetPacket::DEFAULT_SIZE), -1);
    EXPECT_EQ(packet.CopyFrom(src, 2, 0, NetPacket::DEFAULT_SIZE), -1); // the source runs out
    EXPECT_EQ(packet.CopyFrom(src, 0, 0, -1), -1);
}

TEST(NetPacketTest, CopyToCopiesWhatFitsFromTheOffset) {
    NetPacket packet(1);
    packet.Fill(0x11, 10); // length 18
    std::vector<std::uint8_t> dst(6, 0);
    // Arguments are the position in `dst`, then the one in the packet. Both sides have four bytes
    // left here, 6 - 2 and 18 - 14. In the calls below the smaller side decides, and no room or no
    // data gives 0, not an error.
    EXPECT_EQ(packet.CopyTo(dst, 2, 14), 4);
    EXPECT_EQ(dst, (std::vector<std::uint8_t>{0, 0, 0x11, 0x11, 0x11, 0x11}));
    EXPECT_EQ(packet.CopyTo(dst, 0, 0), 6);
    EXPECT_EQ(packet.CopyTo(dst, 0, 18), 0);
    EXPECT_EQ(packet.CopyTo(dst, 6, 0), 0);
}

TEST(NetPacketTest, WritePacketAndReadPacketNestAFrame) {
    NetPacket inner(42);
    inner.WriteInt(7);
    NetPacket outer(1);
    outer.WriteByte(3);
    outer.WritePacket(inner);
    // The inner packet is embedded whole, with its own 8-byte header in front of the 4-byte int.
    EXPECT_EQ(outer.Length(), 8 + 1 + 12);

    // Skips the outer header and the single byte, so that the position is on the first byte of the
    // inner frame.
    outer.Offset(9);
    const auto nested = outer.ReadPacket();
    EXPECT_EQ(nested->Code(), 42);
    EXPECT_EQ(nested->Length(), 12);
    // The nested packet already stands behind its header and can be read without setting an
    // offset.
    EXPECT_EQ(nested->ReadInt(), 7);
}

TEST(NetPacketTest, CloneSharesTheBufferAndStandsAtTheEnd) {
    NetPacket packet(5);
    packet.WriteInt(99);
    packet.WriteHeader();
    const auto clone = packet.Clone();
    EXPECT_EQ(clone->Code(), 5);
    EXPECT_EQ(clone->Length(), 12);
    // The clone stands behind the data, so a reader has to set the offset back first.
    EXPECT_EQ(clone->Offset(), 12);
    // Compares addresses: a write through one packet shows in the other.
    EXPECT_EQ(&clone->Buffer(), &packet.Buffer());
}

TEST(NetPacketTest, WrappedBytesStartAtZeroAndClearContextResets) {
    const std::vector<std::uint8_t> bytes = {0x15, 0x99, 0x00, 0x0A, 0x00, 0x00, 0x00, 0x03, 0x01, 0x02};
    NetPacket packet(bytes, 10);
    EXPECT_EQ(packet.Offset(), 0);
    EXPECT_EQ(packet.DataLeft(), 10);
    // Takes the opcode from the wrapped bytes and moves past the header, so the next read starts
    // at byte 8. The checksum bytes are zero here, and the header is read all the same.
    packet.ReadHeader();
    EXPECT_EQ(packet.Code(), 3);
    EXPECT_EQ(packet.ReadShort(), 0x0102);
    packet.ClearContext();
    EXPECT_EQ(packet.Length(), 8);
    EXPECT_EQ(packet.Offset(), 8);
    // The stated length may not exceed the ten bytes given.
    EXPECT_THROW(NetPacket(bytes, 11), std::out_of_range);
}

TEST(NetPacketTest, WritingNoBytesChangesNothing) {
    NetPacket packet(1);
    // An empty span and a count of 0 are valid input and must not throw or move the position.
    packet.Write(std::span<const std::uint8_t>{});
    const std::vector<std::uint8_t> none;
    packet.Write(none, 0, 0);
    EXPECT_EQ(packet.Length(), NetPacket::HEADER_SIZE);
    EXPECT_EQ(packet.Offset(), NetPacket::HEADER_SIZE);
}
