#include "FrameBuilder.h"

#include "packet/NetClient.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <stdexcept>
#include <string>
#include <vector>

using Brindle::NetClient;
using Brindle::NetPacket;

namespace {

// Records every packet handed to onProcess: opcode, length and payload string.
class Receiver {
  public:
    explicit Receiver(NetClient& client) {
        client.onProcess = [this](const std::shared_ptr<NetPacket>& packet) {
            Codes.push_back(packet->Code());
            Lengths.push_back(packet->Length());
            Texts.push_back(packet->ReadString());
        };
    }
    std::vector<int> Codes;
    std::vector<int> Lengths;
    std::vector<std::string> Texts;
};

std::vector<std::uint8_t> Join(std::initializer_list<std::vector<std::uint8_t>> parts) {
    std::vector<std::uint8_t> out;
    for (const auto& part : parts)
        out.insert(out.end(), part.begin(), part.end());
    return out;
}

} // namespace

TEST(NetReassemblyTest, GarbageBeforeAFrameIsSkipped) {
    NetClient client;
    Receiver got(client);
    // includes a lone 0x15 and a 0x99 that do not form the key
    client.Feed(Join({{0x00, 0x15, 0x42, 0x99, 0xFF}, FrameBuilder::StringFrame(1, "hi")}));
    EXPECT_EQ(got.Codes, std::vector<int>{1});
    EXPECT_EQ(got.Texts, std::vector<std::string>{"hi"});
    EXPECT_EQ(client.PacketBufSize(), 0);
}

TEST(NetReassemblyTest, AFrameSplitOverReceivesArrivesOnceComplete) {
    const auto frame = FrameBuilder::StringFrame(4, "split across receives");
    for (const std::size_t cut : {1u, 3u, 4u, 5u, 7u, 8u, 9u, 20u}) {
        SCOPED_TRACE(cut);
        NetClient client;
        Receiver got(client);
        client.Feed(std::span(frame).first(cut));
        EXPECT_TRUE(got.Codes.empty());
        EXPECT_EQ(client.PacketBufSize(), static_cast<int>(cut));
        client.Feed(std::span(frame).subspan(cut));
        EXPECT_EQ(got.Texts, std::vector<std::string>{"split across receives"});
        EXPECT_EQ(client.PacketBufSize(), 0);
    }
}

TEST(NetReassemblyTest, FramesInOneReceiveArriveInOrderAndAPartialTailIsKept) {
    NetClient client;
    Receiver got(client);
    const auto third = FrameBuilder::StringFrame(3, "third");
    client.Feed(Join({FrameBuilder::StringFrame(1, "first"), FrameBuilder::StringFrame(2, "second"),
                      std::vector<std::uint8_t>(third.begin(), third.begin() + 10)}));
    EXPECT_EQ(got.Codes, (std::vector<int>{1, 2}));
    EXPECT_EQ(got.Texts, (std::vector<std::string>{"first", "second"}));
    EXPECT_EQ(client.PacketBufSize(), 10);
    client.Feed(std::span(third).subspan(10));
    EXPECT_EQ(got.Codes, (std::vector<int>{1, 2, 3}));
}

TEST(NetReassemblyTest, MalformedLengthsDropWhatWasReceived) {
    for (const int length : {0, 1, 5, 7, 2049, 3000, 0xFFFF}) {
        SCOPED_TRACE(length);
        NetClient client;
        Receiver got(client);
        // the bad header, then a whole frame in the same receive: dropped with it
        client.Feed(Join({FrameBuilder::Header(length), std::vector<std::uint8_t>(8, 0),
                          FrameBuilder::StringFrame(1, "lost")}));
        EXPECT_TRUE(got.Codes.empty());
        EXPECT_EQ(client.PacketBufSize(), 0);
        // the stream goes on with the next receive
        client.Feed(FrameBuilder::StringFrame(2, "next"));
        EXPECT_EQ(got.Texts, std::vector<std::string>{"next"});
    }
}

TEST(NetReassemblyTest, FramesOfTheSmallestAndLargestLengthArriveIntact) {
    std::vector<std::uint8_t> payload(NetPacket::DEFAULT_SIZE - NetPacket::HEADER_SIZE);
    std::iota(payload.begin(), payload.end(), std::uint8_t{1});
    const auto largest = FrameBuilder::RawFrame(7, payload);
    ASSERT_EQ(largest.size(), 2048u);

    NetClient client;
    std::vector<std::vector<std::uint8_t>> frames;
    client.onProcess = [&](const std::shared_ptr<NetPacket>& packet) {
        frames.emplace_back(packet->Buffer().begin(), packet->Buffer().begin() + packet->Length());
    };
    const auto smallest = FrameBuilder::Header(8, 9);
    client.Feed(smallest);
    client.Feed(std::span(largest).first(1000));
    client.Feed(std::span(largest).subspan(1000));
    ASSERT_EQ(frames.size(), 2u);
    EXPECT_EQ(frames[0], smallest);
    EXPECT_EQ(frames[1], largest);
}

TEST(NetReassemblyTest, PacketsStartAtThePayloadAndCarryNothingOfEarlierFrames) {
    NetClient client;
    std::vector<std::shared_ptr<NetPacket>> kept;
    std::vector<bool> cleanTail;
    client.onProcess = [&](const std::shared_ptr<NetPacket>& packet) {
        EXPECT_EQ(packet->Offset(), NetPacket::HEADER_SIZE);
        const auto& bytes = packet->Buffer();
        cleanTail.push_back(
            std::all_of(bytes.begin() + packet->Length(), bytes.end(), [](auto b) { return b == 0; }));
        packet->Offset(1500);
        packet->WriteInt(-1); // a handler may scribble into its packet
        if (packet->Code() == 2) kept.push_back(packet);
    };
    const std::vector<std::uint8_t> big(1200, 0xEE);
    client.Feed(Join({FrameBuilder::RawFrame(1, big), FrameBuilder::RawFrame(2, big),
                      FrameBuilder::StringFrame(3, "x"), FrameBuilder::StringFrame(4, "y")}));
    EXPECT_EQ(cleanTail, (std::vector<bool>{true, true, true, true}));
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(kept[0]->Code(), 2); // a packet the handler keeps is not reused
    EXPECT_EQ(kept[0]->Buffer()[100], 0xEE);
}

TEST(NetReassemblyTest, AFailingHandlerDoesNotStopTheStream) {
    NetClient client;
    std::vector<int> codes;
    client.onProcess = [&](const std::shared_ptr<NetPacket>& packet) {
        codes.push_back(packet->Code());
        if (packet->Code() == 1) throw std::runtime_error("handler failure");
    };
    client.Feed(Join({FrameBuilder::StringFrame(1, "a"), FrameBuilder::StringFrame(2, "b")}));
    EXPECT_EQ(codes, (std::vector<int>{1, 2}));
}

TEST(NetReassemblyTest, AStreamLongerThanTheBufferIsReassembledWhole) {
    NetClient client;
    Receiver got(client);
    std::vector<std::uint8_t> stream;
    std::vector<std::string> sent;
    for (int i = 0; i < 300; ++i) {
        sent.push_back(std::string(static_cast<std::size_t>(i % 40), 'a' + i % 26));
        const auto frame = FrameBuilder::StringFrame(static_cast<std::int16_t>(i), sent.back());
        stream.insert(stream.end(), frame.begin(), frame.end());
    }
    client.Feed(stream); // fed in buffer-sized steps
    EXPECT_EQ(got.Texts, sent);
}
