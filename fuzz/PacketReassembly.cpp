// Arbitrary bytes through frame reassembly (in arbitrary receive sizes) and through every packet
// reader and byte helper.
#include "packet/NetClient.h"
#include "packet/NetMarshal.h"
#include "packet/NetPacket.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <stdexcept>
#include <vector>

namespace {

using Brindle::NetPacket;

// Aborts instead of throwing, because a thrown failure could be swallowed by a catch on the way
// out, such as the one in ExerciseReaders.
void Check(bool condition) {
    if (!condition) std::abort();
}

// Runs the reader selected by each op byte until the ops run out; failures must be exceptions.
void ExerciseReaders(NetPacket& packet, std::span<const std::uint8_t> ops) {
    // The op byte picks the call and often supplies its argument too: 47 % 20 = 7 reads a float,
    // while 22 % 20 = 2 calls ReadBytes(22). The try sits inside the loop, so a refused op does
    // not end the run and later ops meet the state it left.
    for (const std::uint8_t op : ops) {
        try {
            switch (op % 20) {
            case 0:
                packet.ReadBoolean();
                break;
            case 1:
                packet.ReadByte();
                break;
            case 2:
                packet.ReadBytes(op);
                break;
            case 3:
                packet.ReadBytes();
                break;
            case 4:
                packet.ReadShort();
                break;
            case 5:
                packet.ReadShortLowEndian();
                break;
            case 6:
                packet.ReadInt();
                break;
            case 7:
                packet.ReadFloat();
                break;
            case 8:
                packet.ReadDouble();
                break;
            case 9:
                packet.ReadString();
                break;
            case 10:
                packet.ReadDateTime();
                break;
            case 11:
                packet.ReadHeader();
                break;
            case 12:
                packet.ReadPacket();
                break;
            case 13:
                packet.Clone()->ReadString();
                break;
            case 14:
                // The signed cast gives moves in both directions: op 14 skips 224, op 134 becomes
                // -122 and skips -1952.
                packet.Skip(static_cast<std::int8_t>(op) * 16);
                break;
            case 15:
                // Ranges from 135 (op 15) to 2295 (op 255), to try positions near and far.
                packet.Offset(op * 9);
                break;
            case 16: {
                std::vector<std::uint8_t> out(op);
                packet.CopyTo(out, op % 7, packet.Offset());
                break;
            }
            case 17:
                packet.WriteString("fuzz", op % 8);
                break;
            case 18:
                packet.WriteInt(op);
                break;
            default:
                packet.WriteHeader();
                break;
            }
        } catch (const std::exception&) {
            // refused: fine, as long as nothing was read or written out of bounds
        }
        // Checked after refused ops as well, so a call that throws must still leave the offset in
        // range. An offset equal to the buffer size is allowed: it is the end position.
        Check(packet.Offset() >= 0 && packet.Offset() <= static_cast<int>(packet.Buffer().size()));
    }
}

// Accepts out_of_range and nothing else; another exception type leaves this function and ends the
// run. The two try blocks are separate so that a refusal in the first does not keep the hex dump
// from running.
void ExerciseMarshal(std::span<const std::uint8_t> bytes) {
    try {
        Brindle::NetMarshal::ConvertToString(bytes);
        if (bytes.size() >= 2) {
            // The size test above keeps the modulo from dividing by zero. The start is inside the
            // data but may be too near its end for a whole integer: 5 bytes beginning with 9 give
            // start 4.
            const std::size_t start = bytes[0] % bytes.size();
            Brindle::NetMarshal::ConvertToInt32(bytes, start);
        }
    } catch (const std::out_of_range&) {
    }
    try {
        const std::size_t start = bytes.empty() ? 0 : bytes[0];
        // The start is capped at the size but the length is not fitted to it: 10 bytes beginning
        // with 200 ask for start 10 and length 5.
        Brindle::NetMarshal::ToHexDump("x", bytes, std::min(start, bytes.size()), bytes.size() / 2);
    } catch (const std::out_of_range&) {
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // One control byte and at least one stream byte are needed.
    if (size < 2) return 0;
    const std::span<const std::uint8_t> input(data, size);
    const std::uint8_t control = input[0];
    const std::span<const std::uint8_t> stream = input.subspan(1);

    Brindle::NetClient client;
    // Bit 0 of the control byte selects strict mode and bit 1 makes the handler throw, so control
    // 3 does both.
    client.Strict((control & 1) != 0);
    client.onProcess = [&](const std::shared_ptr<NetPacket>& packet) {
        Check(packet->Length() >= NetPacket::HEADER_SIZE && packet->Length() <= NetPacket::DEFAULT_SIZE);
        const auto& bytes = packet->Buffer();
        // The buffer has its full size whatever the frame's length, which keeps begin() + Length()
        // in range for the tail check below.
        Check(bytes.size() == NetPacket::DEFAULT_SIZE);
        Check(bytes[0] == NetPacket::HEADER_KEY_HIGH && bytes[1] == NetPacket::HEADER_KEY_LOW);
        // nothing of an earlier frame may show beyond this one
        Check(std::all_of(bytes.begin() + packet->Length(), bytes.end(),
                          [](std::uint8_t b) { return b == 0; }));
        // Comes after the checks because some ops write to the packet. The ops are the stream's
        // own first bytes, up to 24.
        ExerciseReaders(*packet, stream.subspan(0, std::min<std::size_t>(stream.size(), 24)));
        // Nothing around Feed below catches this, so the client has to contain a handler's failure
        // for the run to go on.
        if (control & 2) throw std::runtime_error("handler failure");
    };

    // Receive sizes come from a small generator seeded by the control byte.
    std::uint32_t seed = control * 2654435761u + 1;
    std::size_t at = 0;
    while (at < stream.size()) {
        seed = seed * 1103515245u + 12345u;
        // Sizes run from 1 to 2100, cut to what is left. Control 0 gives seed 1, then 1103527590;
        // shifted right by 16 that is 16838, and 16838 % 2100 + 1 = 39 bytes. The same input thus
        // splits the same way on each replay.
        const std::size_t chunk = std::min<std::size_t>(1 + (seed >> 16) % 2100, stream.size() - at);
        client.Feed(stream.subspan(at, chunk));
        // What stays buffered between feeds must be less than the whole buffer, so there is room
        // to receive more.
        Check(client.PacketBufSize() >= 0 && client.PacketBufSize() < Brindle::NetClient::BUFFER_SIZE);
        at += chunk;
    }

    // The same bytes again as a packet built directly, without reassembly, so the readers also
    // meet contents that form no valid frame.
    NetPacket raw(stream, static_cast<int>(stream.size()));
    ExerciseReaders(raw, stream.subspan(0, std::min<std::size_t>(stream.size(), 64)));
    ExerciseMarshal(stream);
    return 0;
}
