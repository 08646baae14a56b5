/*
 * Tests how NetClient cuts a byte stream into frames, using Feed in place of a socket. Feed calls
 * onProcess before it returns, so results can be checked right after it, and PacketBufSize tells
 * how many bytes wait for the next receive. The first tests take single rules: skipping garbage,
 * split frames, malformed lengths, size limits, packet reuse and failing handlers. The last one
 * runs random streams through the client and through a plain reference implementation and compares
 * frames and leftover bytes after the same steps.
 */
#include "FrameBuilder.h"

#include "packet/NetClient.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <numeric>
#include <random>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

using Brindle::NetClient;
using Brindle::NetPacket;

namespace {

// Records every packet handed to onProcess: opcode, length and payload string.
class Receiver {
  public:
    // Takes over the client's onProcess and captures `this`, so the object has to stay where it is
    // while the client is being fed.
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
    // A frame starts only where 0x15 is directly followed by 0x99. The stray 0x15 has 0x42 behind
    // it, so the search moves on one byte at a time.
    EXPECT_EQ(got.Codes, std::vector<int>{1});
    EXPECT_EQ(got.Texts, std::vector<std::string>{"hi"});
    EXPECT_EQ(client.PacketBufSize(), 0);
}

TEST(NetReassemblyTest, AFrameSplitOverReceivesArrivesOnceComplete) {
    const auto frame = FrameBuilder::StringFrame(4, "split across receives");
    // The frame has 32 bytes. The cuts fall within the key (1), within the length (3), right
    // behind it (4), within the checksum (5), one byte short of a header (7), right behind the
    // header (8) and within the payload (9 and 20).
    for (const std::size_t cut : {1u, 3u, 4u, 5u, 7u, 8u, 9u, 20u}) {
        SCOPED_TRACE(cut);
        NetClient client;
        Receiver got(client);
        client.Feed(std::span(frame).first(cut));
        EXPECT_TRUE(got.Codes.empty());
        // An incomplete frame is kept to the last byte and nothing is delivered early.
        EXPECT_EQ(client.PacketBufSize(), static_cast<int>(cut));
        client.Feed(std::span(frame).subspan(cut));
        EXPECT_EQ(got.Texts, std::vector<std::string>{"split across receives"});
        EXPECT_EQ(client.PacketBufSize(), 0);
    }
}

TEST(NetReassemblyTest, FramesInOneReceiveArriveInOrderAndAPartialTailIsKept) {
    NetClient client;
    Receiver got(client);
    // This frame has 16 bytes; ten come with the first receive and six with the second.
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
    // Valid lengths run from 8 to 2048. The list has values on both sides, including the nearest
    // ones, 7 and 2049, and the largest that 16 bits can hold.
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
    // Counts up from 1 and wraps after 255, so a lost or shifted block would show in the
    // comparison.
    std::iota(payload.begin(), payload.end(), std::uint8_t{1});
    const auto largest = FrameBuilder::RawFrame(7, payload);
    ASSERT_EQ(largest.size(), 2048u);

    NetClient client;
    std::vector<std::vector<std::uint8_t>> frames;
    client.onProcess = [&](const std::shared_ptr<NetPacket>& packet) {
        frames.emplace_back(packet->Buffer().begin(), packet->Buffer().begin() + packet->Length());
    };
    // A header announcing 8 bytes is a complete frame with no payload.
    const auto smallest = FrameBuilder::Header(8, 9);
    client.Feed(smallest);
    // Split as 1000 and 1048 bytes, so the largest frame also has to be put together from two
    // receives.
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
        // Bytes behind the frame must be zero. Frames 3 and 4 are tiny and follow two of 1208
        // bytes, so remains of those, or of the write below, would be found here.
        cleanTail.push_back(
            std::all_of(bytes.begin() + packet->Length(), bytes.end(), [](auto b) { return b == 0; }));
        // Position 1500 lies behind the 1208-byte frames but inside the buffer. The four bytes
        // written there must not turn up in a later packet.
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
    // Byte 100 belongs to the payload. Had the buffer been reused for frame 3 or 4, the 0xEE would
    // be gone.
    EXPECT_EQ(kept[0]->Buffer()[100], 0xEE);
}

TEST(NetReassemblyTest, AFailingHandlerDoesNotStopTheStream) {
    NetClient client;
    std::vector<int> codes;
    client.onProcess = [&](const std::shared_ptr<NetPacket>& packet) {
        // Recorded before the throw, so both codes are listed. The exception must not leave Feed
        // either, or the test would end there.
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
        // Texts are 0 to 39 characters long, with a letter that changes from frame to frame. The
        // whole stream comes to 8950 bytes, and frames end at uneven places.
        sent.push_back(std::string(static_cast<std::size_t>(i % 40), 'a' + i % 26));
        const auto frame = FrameBuilder::StringFrame(static_cast<std::int16_t>(i), sent.back());
        stream.insert(stream.end(), frame.begin(), frame.end());
    }
    client.Feed(stream); // fed in buffer-sized steps
    EXPECT_EQ(got.Texts, sent);
}

namespace {

// The reassembly rules written out plainly, one receive at a time, to check the client against.
class ReferenceReassembly {
  public:
    void Feed(std::span<const std::uint8_t> bytes) {
        while (!bytes.empty()) {
            // One receive can only fill the space left beside the kept bytes. Longer input takes
            // several rounds, and the cuts matter, because a malformed length drops only its own
            // round.
            const std::size_t taken = std::min(NetClient::BUFFER_SIZE - Kept.size(), bytes.size());
            std::vector<std::uint8_t> buf = Kept;
            buf.insert(buf.end(), bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(taken));
            bytes = bytes.subspan(taken);
            // Cleared up front, so leaving the scan without assigning Kept means that everything
            // is dropped.
            Kept.clear();
            // Up to 7 bytes wait unexamined, even if they are plainly garbage, because no frame is
            // that short.
            if (buf.size() <= 7) {
                Kept = buf;
                continue;
            }
            for (std::size_t pos = 0;;) {
                // The scan goes on only with more than four bytes left. Ten bytes of garbage
                // therefore leave the last four in Kept. At the exact end of the data, Kept
                // becomes empty.
                if (pos + 4 >= buf.size()) {
                    Kept.assign(buf.begin() + static_cast<std::ptrdiff_t>(pos), buf.end());
                    break;
                }
                if (buf[pos] != 0x15 || buf[pos + 1] != 0x99) {
                    ++pos;
                    continue;
                }
                const std::size_t length = (std::size_t{buf[pos + 2]} << 8) | buf[pos + 3];
                if (length < 8 || length > 2048) break; // malformed: all of it is dropped
                // The frame is not complete yet: it is kept from its key on, and the garbage
                // before it is gone.
                if (buf.size() - pos < length) {
                    Kept.assign(buf.begin() + static_cast<std::ptrdiff_t>(pos), buf.end());
                    break;
                }
                const auto at = buf.begin() + static_cast<std::ptrdiff_t>(pos);
                Frames.emplace_back(at, at + static_cast<std::ptrdiff_t>(length));
                // The next frame may follow directly, so the search continues right behind this
                // one.
                pos += length;
            }
        }
    }

    // Must equal the client's own leftover bytes after the same input.
    std::vector<std::uint8_t> Kept;
    std::vector<std::vector<std::uint8_t>> Frames;
};

// Valid frames of all sizes mixed with garbage, stray keys, bad lengths and lone key bytes.
std::vector<std::uint8_t> MixedStream(std::uint32_t seed, std::size_t size) {
    // The generator is seeded with the number that the test puts in its trace, so a failing stream
    // can be built again.
    std::mt19937 random(seed);
    std::vector<std::uint8_t> out;
    // Whole pieces are appended, so the result may end up a little longer than `size`.
    while (out.size() < size) {
        // Of 16 equally likely values, ten give a valid frame of random content, two give garbage,
        // two a stray key, one a bad length and one a frame of the largest size.
        const unsigned kind = random() % 16;
        if (kind < 10) {
            // Kinds 0 to 5 give short frames of 8 to 127 bytes. Kinds 6 to 9 cover the whole valid
            // range: the remainder by 2041 is 0 to 2040, so lengths run from 8 to 2048.
            const int length = kind < 6 ? 8 + static_cast<int>(random() % 120)
                                        : 8 + static_cast<int>(random() % (NetPacket::DEFAULT_SIZE - 7));
            std::vector<std::uint8_t> payload(static_cast<std::size_t>(length - NetPacket::HEADER_SIZE));
            for (auto& b : payload)
                b = static_cast<std::uint8_t>(random());
            const auto frame = FrameBuilder::RawFrame(static_cast<std::int16_t>(random()), payload);
            out.insert(out.end(), frame.begin(), frame.end());
        } else if (kind < 12) {
            for (unsigned n = random() % 6; n > 0; --n)
                out.push_back(static_cast<std::uint8_t>(random()));
        } else if (kind < 14) {
            // Either a lone first key byte or the full key with no header behind it. In the second
            // case the bytes of the next piece are taken for a length.
            out.push_back(0x15);
            if (random() % 2) out.push_back(0x99);
        } else if (kind == 14) {
            // Gives 0 to 7 or 2049 to 2056, so the length lies just outside the valid range on
            // either side.
            const auto bad = FrameBuilder::Header(static_cast<int>(random() % 8 + (random() % 2) * 2049));
            out.insert(out.end(), bad.begin(), bad.end());
        } else {
            const auto frame = FrameBuilder::Header(NetPacket::DEFAULT_SIZE, 5);
            out.insert(out.end(), frame.begin(), frame.end());
            out.insert(out.end(), NetPacket::DEFAULT_SIZE - NetPacket::HEADER_SIZE, 0x5A);
        }
    }
    return out;
}

} // namespace

TEST(NetReassemblyTest, MatchesThePlainRulesForAnyStreamAndReceiveSizes) {
    for (std::uint32_t seed = 1; seed <= 40; ++seed) {
        SCOPED_TRACE(seed);
        const auto stream = MixedStream(seed, 60000);
        NetClient client;
        std::vector<std::vector<std::uint8_t>> frames;
        std::vector<std::shared_ptr<NetPacket>> kept;
        // Collected over all packets of a seed and checked once at the end.
        bool clean = true;
        client.onProcess = [&](const std::shared_ptr<NetPacket>& packet) {
            const auto& bytes = packet->Buffer();
            // Copied before the handler writes into the packet below, so the comparison sees the
            // frame as it was delivered.
            frames.emplace_back(bytes.begin(), bytes.begin() + packet->Length());
            clean = clean && packet->Offset() == NetPacket::HEADER_SIZE &&
                    packet->Code() == static_cast<std::int16_t>((bytes[6] << 8) | bytes[7]) &&
                    std::all_of(bytes.begin() + packet->Length(), bytes.end(), [](auto b) { return b == 0; });
            // keep some packets (or only a clone) and scribble into others
            if (frames.size() % 7 == 0) kept.push_back(frames.size() % 14 == 0 ? packet->Clone() : packet);
            // Writes to bytes 2000 to 2003. In a later, shorter packet they would break the check
            // for a zero tail if a reused buffer were not cleaned.
            packet->Offset(2000);
            packet->WriteInt(-1);
        };
        ReferenceReassembly reference;
        std::mt19937 random(seed);
        for (std::size_t at = 0; at < stream.size();) {
            // mostly receive-sized steps, some longer than the buffer
            const std::size_t limit = random() % 8 == 0 ? 5000 : (random() % 2 ? 2048 : 80);
            // Between 1 byte and `limit`, cut at the end of the stream. Client and reference must
            // get the same pieces, since what is dropped depends on where a receive ends.
            const std::size_t n = std::min<std::size_t>(1 + random() % limit, stream.size() - at);
            client.Feed(std::span(stream).subspan(at, n));
            reference.Feed(std::span(stream).subspan(at, n));
            at += n;
            // Compared after every step, so a difference is caught at the piece that caused it and
            // not at the end.
            ASSERT_EQ(client.PacketBufSize(), static_cast<int>(reference.Kept.size()));
            ASSERT_TRUE(std::equal(reference.Kept.begin(), reference.Kept.end(), client.PacketBuf().begin()));
        }
        EXPECT_TRUE(clean);
        EXPECT_EQ(frames.size(), reference.Frames.size());
        EXPECT_TRUE(frames == reference.Frames);
        // The handler kept frames 7, 14, 21 and so on, with a clone for every second one. So entry
        // 0 belongs to index 6 and entry 1 to index 13. A clone shares the buffer, which must
        // therefore stay untouched while only the clone is alive.
        for (std::size_t i = 0; i < kept.size(); ++i) {
            // a packet (or clone) the handler kept still holds its own frame
            const auto& frame = reference.Frames[(i + 1) * 7 - 1];
            const auto end =
                frame.begin() + std::min<std::ptrdiff_t>(std::ssize(frame), 2000); // scribbled after
            EXPECT_TRUE(std::equal(frame.begin(), end, kept[i]->Buffer().begin()));
        }
    }
}
