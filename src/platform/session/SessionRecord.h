#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Platform {

// One event of a recorded session. Every record has the same fields; each
// kind uses the ones it needs (see docs/recording.md for the table).
enum class SessionKind : uint8_t {
    Meta = 1,        // Name = key, Data = value (settings the replay must reuse)
    Frame = 2,       // Number = the frame's dt (float bits), Number2 = caret shown
    LinkConnect = 3, // Channel = link, Name = link's name, Data = address (outgoing)
    LinkOpen = 4,
    LinkText = 5,   // received text frame
    LinkBinary = 6, // received binary frame
    LinkFailed = 7, // Data = error
    LinkClosed = 8, // Number = code, Data = reason
    LinkSendText = 9,
    LinkSendBinary = 10,
    LinkClose = 11, // this side closed (Number = code, Data = reason) or dropped (Number = -1)
    HttpGet = 12,   // Channel = request number, Data = SHA-1 of the address
    HttpAnswer =
        13,      // Number = status, Name = error, Data = body; Number2 = 1 + earlier request with this body
    Pref = 14,   // Name = key, Number = 0 absent / 1 int / 2 string, Number2 = int, Data = string
    Wall = 15,   // Number = Unix time in nanoseconds, Number2 = offset from UTC in seconds
    Sound = 16,  // Channel = sound channel, Number = IsPlaying's answer
    Input = 17,  // Name = SDL event kind, Data = its fields (see SessionInput)
    Inject = 18, // Data = the automation driver's command (click, type, key)
    Shot = 19,   // Data = the path the driver's screenshot went to
    Check = 20,  // Name = command (dump PATH, state), Data = its output
    End = 21,    // the frame loop ended normally
};

struct SessionRecord {
    SessionKind Kind = SessionKind::Meta;
    uint64_t Frame = 0;
    uint64_t Channel = 0;
    int64_t Number = 0;
    int64_t Number2 = 0;
    std::string Name;
    std::string Data;

    bool operator==(const SessionRecord&) const = default;
};

// "HPSESSN" and a zero byte, then the format's version as 4 little-endian bytes.
constexpr std::string_view kSessionMagic{"HPSESSN\0", 8};
constexpr uint32_t kSessionVersion = 1;
constexpr size_t kSessionHeaderSize = 12;

std::string SessionHeader();
const char* SessionKindName(SessionKind kind);
bool IsKnownSessionKind(uint8_t kind);

// A record as bytes: kind (1 byte), payload length (varint), payload: frame,
// channel (varints), number, number2 (zigzag varints), name (length-prefixed),
// data (the rest).
void AppendSessionRecord(const SessionRecord& record, std::string& out);

// Reads one record at `at`. nullopt and `at` unchanged when the bytes end
// inside the record; *bad set when the bytes are not a record.
std::optional<SessionRecord> ReadSessionRecord(std::string_view bytes, size_t& at, bool* bad);

} // namespace Platform
