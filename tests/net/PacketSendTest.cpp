/*
 * Checks that a packet leaves as one binary frame with a filled-in header, and that nothing is
 * sent while IsConnect is false.
 */
#include "NetFixture.h"
#include "packet/NetPacket.h"

class PacketSendTest : public NetFixture {};

TEST_F(PacketSendTest, APacketGoesOutWithItsHeaderAsOneBinaryFrame) {
    Brindle::NetPacket pkg(7);
    pkg.WriteInt(42);
    pkg.WriteString("abc");
    Link().SendTCP(pkg);
    ASSERT_EQ(Socket()->SentBinary.size(), 1u);
    const auto& frame = Socket()->SentBinary.back();
    ASSERT_GE(frame.size(), static_cast<size_t>(pkg.Length()));
    EXPECT_EQ(frame[0], 0x15);
    EXPECT_EQ(frame[1], 0x99);
    // The length is stored high byte first and includes the 8 header bytes: 8 + 4 + 2 + 4 = 18.
    EXPECT_EQ((frame[2] << 8) | frame[3], pkg.Length()); // header, int, count + "abc" + NUL
    EXPECT_EQ(pkg.Length(), 8 + 4 + 2 + 4);
    EXPECT_EQ((frame[6] << 8) | frame[7], 7);
}

TEST_F(PacketSendTest, NothingGoesOutWhileClosed) {
    Link().IsConnect = false;
    Brindle::NetPacket pkg(3);
    Link().SendTCP(pkg);
    EXPECT_TRUE(Socket()->SentBinary.empty());
}
