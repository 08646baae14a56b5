/*
 * Converts session records to bytes and back. Appending builds the payload first and then writes
 * kind, length and payload; reading takes the same steps in reverse, so field order must stay the
 * same on both sides. The varint and zigzag helpers keep small numbers short, including small
 * negative ones.
 */
#include "platform/session/SessionRecord.h"

namespace Platform {
namespace {

// Seven bits per byte, lowest first, with the top bit set on all but the last: 300 becomes AC 02,
// and zero still takes one byte.
void PutVarint(uint64_t v, std::string& out) {
    while (v >= 0x80) {
        out.push_back(static_cast<char>((v & 0x7f) | 0x80));
        v >>= 7;
    }
    out.push_back(static_cast<char>(v));
}

// Interleaves signs so that 0, -1, 1, -2 become 0, 1, 2, 3; a plain cast would make -1 a ten-byte
// varint.
uint64_t ZigZag(int64_t v) {
    return (static_cast<uint64_t>(v) << 1) ^ static_cast<uint64_t>(v >> 63);
}

int64_t UnZigZag(uint64_t v) {
    return static_cast<int64_t>(v >> 1) ^ -static_cast<int64_t>(v & 1);
}

// Moves `at` even on failure, so callers pass a scratch position. False means the bytes ran out or
// ten bytes all asked for another; *v is written only on success.
bool GetVarint(std::string_view b, size_t& at, uint64_t* v) {
    uint64_t r = 0;
    for (int shift = 0; shift < 64; shift += 7) {
        if (at >= b.size()) return false;
        const auto c = static_cast<uint8_t>(b[at++]);
        r |= static_cast<uint64_t>(c & 0x7f) << shift;
        if (!(c & 0x80)) {
            *v = r;
            return true;
        }
    }
    return false;
}

} // namespace

std::string SessionHeader() {
    std::string h(kSessionMagic);
    for (int i = 0; i < 4; ++i)
        h.push_back(static_cast<char>((kSessionVersion >> (8 * i)) & 0xff));
    return h;
}

// Works as a range check because the kinds are numbered without gaps from Meta to End.
bool IsKnownSessionKind(uint8_t kind) {
    return kind >= static_cast<uint8_t>(SessionKind::Meta) && kind <= static_cast<uint8_t>(SessionKind::End);
}

const char* SessionKindName(SessionKind kind) {
    switch (kind) {
    case SessionKind::Meta:
        return "meta";
    case SessionKind::Frame:
        return "frame";
    case SessionKind::LinkConnect:
        return "link connect";
    case SessionKind::LinkOpen:
        return "link open";
    case SessionKind::LinkText:
        return "link text";
    case SessionKind::LinkBinary:
        return "link binary";
    case SessionKind::LinkFailed:
        return "link failed";
    case SessionKind::LinkClosed:
        return "link closed";
    case SessionKind::LinkSendText:
        return "link send text";
    case SessionKind::LinkSendBinary:
        return "link send binary";
    case SessionKind::LinkClose:
        return "link close";
    case SessionKind::HttpGet:
        return "http get";
    case SessionKind::HttpAnswer:
        return "http answer";
    case SessionKind::Pref:
        return "pref";
    case SessionKind::Wall:
        return "wall clock";
    case SessionKind::Sound:
        return "sound";
    case SessionKind::Input:
        return "input";
    case SessionKind::Inject:
        return "inject";
    case SessionKind::Shot:
        return "screenshot";
    case SessionKind::Check:
        return "check";
    case SessionKind::End:
        return "end";
    }
    return "?";
}

void AppendSessionRecord(const SessionRecord& r, std::string& out) {
    std::string p;
    PutVarint(r.Frame, p);
    PutVarint(r.Channel, p);
    PutVarint(ZigZag(r.Number), p);
    PutVarint(ZigZag(r.Number2), p);
    PutVarint(r.Name.size(), p);
    p += r.Name;
    // Data has no length of its own and must stay last: the reader takes whatever follows the
    // name.
    p += r.Data;
    out.push_back(static_cast<char>(r.Kind));
    PutVarint(p.size(), out);
    out += p;
}

std::optional<SessionRecord> ReadSessionRecord(std::string_view b, size_t& at, bool* bad) {
    if (bad) *bad = false;
    size_t i = at;
    if (i >= b.size()) return std::nullopt;
    const auto kind = static_cast<uint8_t>(b[i++]);
    uint64_t len = 0;
    if (!GetVarint(b, i, &len)) {
        // Eleven bytes used, the kind and ten of length, mean the length never ended; fewer mean
        // the input was merely cut short.
        if (bad && i - at > 10) *bad = true;
        return std::nullopt;
    }
    if (len > b.size() - i) return std::nullopt; // cut inside the record
    const std::string_view p = b.substr(i, len);
    SessionRecord r;
    size_t j = 0;
    uint64_t n1 = 0, n2 = 0, nameLen = 0;
    // The fields are read from the payload view alone, so a damaged one cannot run into the next
    // record.
    if (!IsKnownSessionKind(kind) || !GetVarint(p, j, &r.Frame) || !GetVarint(p, j, &r.Channel) ||
        !GetVarint(p, j, &n1) || !GetVarint(p, j, &n2) || !GetVarint(p, j, &nameLen) ||
        nameLen > p.size() - j) {
        if (bad) *bad = true;
        return std::nullopt;
    }
    r.Kind = static_cast<SessionKind>(kind);
    r.Number = UnZigZag(n1);
    r.Number2 = UnZigZag(n2);
    r.Name = std::string(p.substr(j, nameLen));
    r.Data = std::string(p.substr(j + nameLen));
    // Only a complete record moves the caller's position, so a cut one can be tried again from its
    // start.
    at = i + len;
    return r;
}

} // namespace Platform
