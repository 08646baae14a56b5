// The inputs that reach the client from outside the game-server link, each
// behind one kind byte (the first of the input):
//   0  packet    arbitrary bytes through the packet library's frame reassembly
//               (in arbitrary receive sizes) and through every packet reader
//               and byte helper
//   1  picture   an HTTP picture body through the picture decoder
//   2  profile   a Graph answer of "/me" at the sign-in (GameFacebook)
//   3  graph     a Graph picture answer through the remote picture loader
//   4  web       the web service's replies in the lobby of a signed-in player
//   5  envelope  the red-envelope server's replies to a guest with the link open
// Kinds 4 and 5 take one text frame a line as the dispatch target does (an
// empty line lets a second pass, "\x01" drops the link); in kind 5 "\x03" also
// picks the first class and an envelope on the draw screen. Another link that
// reads server text gets its kind here the same way: a Fuzz::Game hands the
// lines to that link's socket.
#include "FuzzGame.h"
#include "lobby/GameFacebook.h"
#include "packet/NetClient.h"
#include "packet/NetMarshal.h"
#include "packet/NetPacket.h"
#include "support/fakes/FakeServices.h"
#include "platform/Picture.h"
#include "platform/Social.h"
#include "seat/PictureLoader.h"
#include "engine/Scene.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using Brindle::NetPacket;

void Check(bool condition) {
    if (!condition) std::abort();
}

// Runs the reader selected by each op byte until the ops run out; failures must be exceptions.
void ExerciseReaders(NetPacket& packet, std::span<const std::uint8_t> ops) {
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
                packet.Skip(static_cast<std::int8_t>(op) * 16);
                break;
            case 15:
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
        Check(packet.Offset() >= 0 && packet.Offset() <= static_cast<int>(packet.Buffer().size()));
    }
}

void ExerciseMarshal(std::span<const std::uint8_t> bytes) {
    try {
        Brindle::NetMarshal::ConvertToString(bytes);
        if (bytes.size() >= 2) {
            const std::size_t start = bytes[0] % bytes.size();
            Brindle::NetMarshal::ConvertToInt32(bytes, start);
        }
    } catch (const std::out_of_range&) {
    }
    try {
        const std::size_t start = bytes.empty() ? 0 : bytes[0];
        Brindle::NetMarshal::ToHexDump("x", bytes, std::min(start, bytes.size()), bytes.size() / 2);
    } catch (const std::out_of_range&) {
    }
}

void PacketInput(std::span<const std::uint8_t> input) {
    if (input.size() < 2) return;
    const std::uint8_t control = input[0];
    const std::span<const std::uint8_t> stream = input.subspan(1);

    Brindle::NetClient client;
    client.Strict((control & 1) != 0);
    client.onProcess = [&](const std::shared_ptr<NetPacket>& packet) {
        Check(packet->Length() >= NetPacket::HEADER_SIZE && packet->Length() <= NetPacket::DEFAULT_SIZE);
        const auto& bytes = packet->Buffer();
        Check(bytes.size() == NetPacket::DEFAULT_SIZE);
        Check(bytes[0] == NetPacket::HEADER_KEY_HIGH && bytes[1] == NetPacket::HEADER_KEY_LOW);
        // nothing of an earlier frame may show beyond this one
        Check(std::all_of(bytes.begin() + packet->Length(), bytes.end(),
                          [](std::uint8_t b) { return b == 0; }));
        ExerciseReaders(*packet, stream.subspan(0, std::min<std::size_t>(stream.size(), 24)));
        if (control & 2) throw std::runtime_error("handler failure");
    };

    // Receive sizes come from a small generator seeded by the control byte.
    std::uint32_t seed = control * 2654435761u + 1;
    std::size_t at = 0;
    while (at < stream.size()) {
        seed = seed * 1103515245u + 12345u;
        const std::size_t chunk = std::min<std::size_t>(1 + (seed >> 16) % 2100, stream.size() - at);
        client.Feed(stream.subspan(at, chunk));
        Check(client.PacketBufSize() >= 0 && client.PacketBufSize() < Brindle::NetClient::BUFFER_SIZE);
        at += chunk;
    }

    NetPacket raw(stream, static_cast<int>(stream.size()));
    ExerciseReaders(raw, stream.subspan(0, std::min<std::size_t>(stream.size(), 64)));
    ExerciseMarshal(stream);
}

std::string Text(std::span<const std::uint8_t> bytes) {
    return std::string(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

void PictureInput(std::span<const std::uint8_t> input) {
    const std::string body = Text(input);
    Platform::PictureHeaderSize(body);
    std::string error;
    if (auto image = Platform::DecodePicture(body, &error)) {
        Check(image->Width > 0 && image->Height > 0);
        Check(image->Width <= Platform::kMaxPictureSide && image->Height <= Platform::kMaxPictureSide);
        Check(image->Pixels.size() == static_cast<size_t>(image->Width) * image->Height * 4);
    } else {
        Check(!error.empty());
    }
}

void ProfileInput(std::span<const std::uint8_t> input) {
    Fuzz::Game game;
    Platform::FacebookGraphResult answer;
    answer.Ok = true;
    answer.Body = Text(input);
    GameFacebook::reference->OnGetProfile(answer);
    game.Pass(1.0);
}

void GraphInput(std::span<const std::uint8_t> input) {
    Fuzz::Game game;
    auto* owner = Engine::TheScene().Root();
    PictureLoader::LoadPictureCallback(owner, Text(input), [](const Engine::ImagePtr& texture) {
        Check(texture && texture->Width > 0 && texture->Height > 0);
    });
    game.Pass(1.0);
    // Whatever address it asked for gets a picture of the devserver's kind.
    const std::vector<std::string> asked = game.Fakes().Http->Requested;
    for (const std::string& url : asked) {
        Check(url.starts_with("http://") || url.starts_with("https://"));
        game.Fakes().Http->Respond(url, Platform::HttpResponse{200, Fuzz::TinyPng(), {}});
    }
    game.Pass(1.0);
}

// Runs `event` on each line of the input, at most 200.
template <class F> void EachLine(std::span<const std::uint8_t> input, F&& event) {
    std::string_view rest(reinterpret_cast<const char*>(input.data()), input.size());
    for (size_t lines = 0; lines < 200 && !rest.empty(); ++lines) {
        const size_t end = rest.find('\n');
        event(rest.substr(0, end));
        rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end + 1);
    }
}

void WebInput(std::span<const std::uint8_t> input) {
    Fuzz::Game game;
    game.EnterLobby();
    EachLine(input, [&](std::string_view line) {
        if (line.empty())
            game.Pass(1.0);
        else if (line == "\x01")
            game.WebDrop();
        else
            game.WebText(line);
    });
    game.Pass(4.0);
}

void EnvelopeInput(std::span<const std::uint8_t> input) {
    Fuzz::Game game;
    game.OpenEnvelope();
    EachLine(input, [&](std::string_view line) {
        if (line.empty()) {
            game.Pass(1.0);
        } else if (line == "\x01") {
            game.EnvelopeDrop();
        } else if (line == "\x03") {
            game.Press("DialogAngPoa/Classes/Button50");
            game.Press("DialogAngPoa/ButtonAngPoa2");
        } else {
            game.EnvelopeText(line);
        }
    });
    game.Pass(4.0);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) return 0;
    const std::span<const std::uint8_t> input(data, size);
    const std::span<const std::uint8_t> rest = input.subspan(1);
    switch (input[0] % 6) {
    case 0:
        PacketInput(rest);
        break;
    case 1:
        PictureInput(rest);
        break;
    case 2:
        ProfileInput(rest);
        break;
    case 3:
        GraphInput(rest);
        break;
    case 4:
        WebInput(rest);
        break;
    default:
        EnvelopeInput(rest);
        break;
    }
    return 0;
}
