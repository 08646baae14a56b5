/*
 * Reads and writes binary packets over a fixed-size byte buffer with one cursor shared by reading
 * and writing. Reads go through Take and writes through Put, which check the bounds and move the
 * cursor; Put also extends the packet length. Integers, string prefixes and header fields are
 * big-endian, while floats, doubles and the LowEndian shorts are little-endian. A sender writes
 * the payload behind the header and calls WriteHeader last, because length and checksum depend on
 * the content; a receiver calls ReadHeader first. The bytes sit in shared storage, so a clone and
 * its source see the same buffer.
 */
#include "packet/NetPacket.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

namespace Brindle {

namespace {

// Keeps valid UTF-8 as it is, replaces every invalid sequence with U+FFFD and drops NUL characters.
std::string DecodeUtf8(const std::uint8_t* data, std::size_t size) {
    // The three UTF-8 bytes of U+FFFD.
    static constexpr char REPLACEMENT[] = "\xEF\xBF\xBD";
    std::string out;
    out.reserve(size);
    std::size_t i = 0;
    while (i < size) {
        const std::uint8_t lead = data[i];
        if (lead < 0x80) {
            if (lead != 0) out.push_back(static_cast<char>(lead));
            ++i;
            continue;
        }
        std::size_t need = 0;
        std::uint32_t min = 0;
        // Leads 0xC0 and 0xC1 are left out because they could only start overlong forms of ASCII,
        // and leads above 0xF4 would exceed U+10FFFF. Those, and stray continuation bytes, fall to
        // the last branch and cost one byte each.
        if (lead >= 0xC2 && lead <= 0xDF) {
            need = 1;
            min = 0x80;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            need = 2;
            min = 0x800;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            need = 3;
            min = 0x10000;
        } else {
            out += REPLACEMENT;
            ++i;
            continue;
        }
        // The mask keeps the payload bits of the lead: 0x1F for one continuation byte, 0x0F for
        // two, 0x07 for three.
        std::uint32_t cp = lead & (0x3F >> need);
        std::size_t j = 1;
        for (; j <= need && i + j < size; ++j) {
            const std::uint8_t next = data[i + j];
            if ((next & 0xC0) != 0x80) break;
            cp = (cp << 6) | (next & 0x3F);
        }
        // j <= need means the sequence broke off early or the input ended. The other tests reject
        // overlong forms, values past the Unicode range and UTF-16 surrogates, which are not valid
        // in UTF-8.
        if (j <= need || cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
            out += REPLACEMENT;
            // Skips the lead and the continuation bytes already accepted, but not the byte that
            // broke the sequence. For E2 82 41, j stops at 2, so one U+FFFD is written and 41 is
            // then read as "A".
            i += std::max<std::size_t>(1, j);
            continue;
        }
        out.append(reinterpret_cast<const char*>(data + i), need + 1);
        i += need + 1;
    }
    return out;
}

} // namespace

NetPacket::NetPacket(std::int16_t code) : NetPacket(code, 0, DEFAULT_SIZE) {}

NetPacket::NetPacket(std::int16_t code, int clientId) : NetPacket(code, clientId, DEFAULT_SIZE) {}

// The buffer gets its final size here, zero-filled; writes never grow it. The client id is
// accepted but not used.
NetPacket::NetPacket(std::int16_t code, int /*clientId*/, int size)
    : mOpcode(code), m_buffer(std::make_shared<Storage>()) {
    if (size < 0) throw std::invalid_argument("NetPacket: negative size");
    m_buffer->Bytes.assign(static_cast<std::size_t>(size), 0);
}

NetPacket::NetPacket(std::span<const std::uint8_t> buf, int size) : m_buffer(std::make_shared<Storage>()) {
    Init(buf, size);
}

// Shares the given storage instead of copying it; Clone relies on this.
NetPacket::NetPacket(std::shared_ptr<Storage> storage, int length)
    : m_buffer(std::move(storage)), m_length(length), m_offset(0) {}

// Copies all of buf, while len only sets the packet length, so bytes after len stay readable
// through the cursor. Fresh storage is made rather than the old one overwritten, so packets
// sharing the old storage keep their bytes. The length is tested first, and a failure changes
// nothing.
void NetPacket::Init(std::span<const std::uint8_t> buf, int len) {
    if (len < 0 || static_cast<std::size_t>(len) > buf.size())
        throw std::out_of_range("NetPacket::Init: length outside the bytes");
    auto storage = std::make_shared<Storage>();
    storage->Bytes.assign(buf.begin(), buf.end());
    storage->DirtyEnd = static_cast<int>(buf.size());
    m_buffer = std::move(storage);
    m_length = len;
    m_offset = 0;
}

// Puts the cursor and length just behind the header so the next write starts a new payload. The
// old bytes and the opcode stay in place.
void NetPacket::ClearContext() {
    m_length = HEADER_SIZE;
    m_offset = HEADER_SIZE;
}

// A negative num moves back. The sum is taken in 64 bits so it cannot overflow before the range
// test, and the end of the buffer itself is a valid position. The packet length does not change.
void NetPacket::Skip(int num) {
    const long long next = static_cast<long long>(m_offset) + num;
    if (next < 0 || next > BufferSize())
        throw std::out_of_range("NetPacket::Skip: offset outside the buffer");
    m_offset = static_cast<int>(next);
}

void NetPacket::Offset(int offset) {
    if (offset < 0 || offset > BufferSize()) throw std::out_of_range("NetPacket: offset outside the buffer");
    m_offset = offset;
}

// The limit is the buffer size, not the packet length. A failed read throws before the cursor
// moves. The returned pointer leads into the storage, so it must not be used after that storage is
// released.
const std::uint8_t* NetPacket::Take(int count) {
    if (count < 0 || m_offset < 0 || static_cast<long long>(m_offset) + count > BufferSize())
        throw std::out_of_range("NetPacket: read past the end of the buffer");
    const std::uint8_t* at = m_buffer->Bytes.data() + m_offset;
    m_offset += count;
    return at;
}

// The length grows only when the cursor passes it: rewriting bytes 8 to 11 of a 40-byte packet
// leaves it at 40. With a 10-byte buffer and the cursor at 8, Put(4) throws and changes nothing.
std::uint8_t* NetPacket::Put(int count) {
    if (count < 0 || m_offset < 0 || static_cast<long long>(m_offset) + count > BufferSize())
        throw std::out_of_range("NetPacket: write past the end of the buffer");
    std::uint8_t* at = m_buffer->Bytes.data() + m_offset;
    m_offset += count;
    if (m_offset > m_length) m_length = m_offset;
    MarkDirty(m_offset);
    return at;
}

// DirtyEnd is a high-water mark: the end of the furthest byte written. It lives in the storage, so
// packets sharing that storage share the mark too.
void NetPacket::MarkDirty(int end) {
    if (end > m_buffer->DirtyEnd) m_buffer->DirtyEnd = end;
}

// Adds the bytes from index 6 up to length to a start value of 119, keeping 16 bits. Key, length
// and the checksum itself lie before index 6 and are not covered. For an 8-byte packet with opcode
// 0x0102 the result is 119 + 1 + 2 = 122. The final mask clears the top bit of both result bytes.
std::uint16_t NetPacket::CalculateChecksum(std::span<const std::uint8_t> bytes, int length) {
    unsigned sum = 119;
    const int end = std::min<long long>(length, static_cast<long long>(bytes.size()));
    for (int i = 6; i < end; ++i)
        sum = (sum + bytes[static_cast<std::size_t>(i)]) & 0xFFFF;
    return static_cast<std::uint16_t>(sum & 0x7F7F);
}

void NetPacket::ReadHeaderFields() {
    m_offset = 0;
    ReadShort(); // key
    // The cast keeps lengths above 32767 positive: 40000 would otherwise come back as -25536.
    const auto length = static_cast<std::uint16_t>(ReadShort());
    ReadShort(); // checksum
    mOpcode = ReadShort();
    // Set last, from the header, replacing whatever length the packet had. The cursor is left at
    // byte 8, behind the four shorts.
    m_length = length;
}

void NetPacket::ReadHeader() {
    if (BufferSize() < HEADER_SIZE) throw std::out_of_range("NetPacket::ReadHeader: no room for a header");
    ReadHeaderFields();
}

// Writes straight into the buffer, so neither the cursor nor the length moves, and the call can be
// repeated after more payload is added. Any later change to the payload or opcode needs another
// call to keep the checksum right.
void NetPacket::WriteHeader() {
    std::lock_guard lock(mLock);
    if (BufferSize() < HEADER_SIZE) throw std::out_of_range("NetPacket::WriteHeader: no room for a header");
    if (m_length > 0xFFFF) throw std::length_error("NetPacket::WriteHeader: length does not fit the header");
    std::uint8_t* b = m_buffer->Bytes.data();
    const auto length = static_cast<std::uint16_t>(m_length);
    const auto code = static_cast<std::uint16_t>(mOpcode);
    // The opcode goes in first: the checksum covers it.
    b[0] = HEADER_KEY_HIGH;
    b[1] = HEADER_KEY_LOW;
    b[2] = static_cast<std::uint8_t>(length >> 8);
    b[3] = static_cast<std::uint8_t>(length);
    b[6] = static_cast<std::uint8_t>(code >> 8);
    b[7] = static_cast<std::uint8_t>(code);
    const std::uint16_t sum = CalculateChecksum(m_buffer->Bytes, m_length);
    b[4] = static_cast<std::uint8_t>(sum >> 8);
    b[5] = static_cast<std::uint8_t>(sum);
    MarkDirty(HEADER_SIZE);
}

// Takes all the bytes left, so a nested packet has to be the last thing read from this one. The
// nested packet owns a copy, and its length comes from its own header.
std::shared_ptr<NetPacket> NetPacket::ReadPacket() {
    std::vector<std::uint8_t> rest = ReadBytes();
    auto nested = std::make_shared<NetPacket>(rest, static_cast<int>(rest.size()));
    nested->ReadHeader();
    return nested;
}

// The nested header is refreshed first so the copied bytes carry the current length and checksum.
// Only Length() bytes are appended, not the whole buffer of pkg.
void NetPacket::WritePacket(NetPacket& pkg) {
    pkg.WriteHeader();
    Write(pkg.Buffer(), 0, pkg.Length());
}

// The clone has its own cursor, length and opcode but the same bytes, so a write through one shows
// in the other. Length and opcode are read from the header bytes, so WriteHeader must have run for
// them to be current.
std::shared_ptr<NetPacket> NetPacket::Clone() {
    std::shared_ptr<NetPacket> clone(new NetPacket(m_buffer, BufferSize()));
    clone->ReadHeader();
    // Places the cursor at the end of the content, ready to append, and within the buffer even if
    // the header states a larger length.
    clone->m_offset = std::clamp(clone->m_length, 0, clone->BufferSize());
    return clone;
}

bool NetPacket::ReadBoolean() {
    return *Take(1) != 0;
}

std::uint8_t NetPacket::ReadByte() {
    return *Take(1);
}

// Returns fewer bytes than asked when less is left, and an empty vector for a negative maxLen,
// instead of throwing.
std::vector<std::uint8_t> NetPacket::ReadBytes(int maxLen) {
    const int n = std::max(0, std::min(maxLen, DataLeft()));
    const std::uint8_t* at = Take(n);
    return {at, at + n};
}

std::vector<std::uint8_t> NetPacket::ReadBytes() {
    return ReadBytes(std::max(0, DataLeft()));
}

// The result is signed: bytes FF FE give -2. Callers that need 0 to 65535 cast it to uint16_t, as
// ReadString does.
std::int16_t NetPacket::ReadShort() {
    const std::uint8_t* at = Take(2);
    return static_cast<std::int16_t>((at[0] << 8) | at[1]);
}

std::int16_t NetPacket::ReadShortLowEndian() {
    const std::uint8_t* at = Take(2);
    return static_cast<std::int16_t>((at[1] << 8) | at[0]);
}

std::int32_t NetPacket::ReadInt() {
    const std::uint8_t* at = Take(4);
    // Widening to uint32_t before the shift keeps a top byte of 0x80 or more from being shifted
    // into the sign bit of an int.
    const std::uint32_t v = (std::uint32_t{at[0]} << 24) | (std::uint32_t{at[1]} << 16) |
                            (std::uint32_t{at[2]} << 8) | std::uint32_t{at[3]};
    return static_cast<std::int32_t>(v);
}

namespace {
// The bits of one type as another of the same size (std::bit_cast, which the
// web build's standard library lacks).
template <typename To, typename From> To BitsAs(const From& from) {
    // memcpy copies sizeof(To) bytes, so a smaller source would be read past its end.
    static_assert(sizeof(To) == sizeof(From));
    To to;
    std::memcpy(&to, &from, sizeof to);
    return to;
}
} // namespace

// The low byte comes first, unlike ReadInt: 1.0f, bit pattern 0x3F800000, is stored as 00 00 80
// 3F.
float NetPacket::ReadFloat() {
    const std::uint8_t* at = Take(4);
    std::uint32_t v = 0;
    for (int i = 3; i >= 0; --i)
        v = (v << 8) | at[i];
    return BitsAs<float>(v);
}

double NetPacket::ReadDouble() {
    const std::uint8_t* at = Take(8);
    std::uint64_t v = 0;
    for (int i = 7; i >= 0; --i)
        v = (v << 8) | at[i];
    return BitsAs<double>(v);
}

// Reads a 16-bit byte count and then that many bytes; DecodeUtf8 drops the closing 0 that
// WriteString(str) includes in the count. If the prefix or text runs past the buffer, the cursor
// returns to the start and the result is empty, so only the cursor tells this from a real empty
// string.
std::string NetPacket::ReadString() {
    const int start = m_offset;
    try {
        const int count = static_cast<std::uint16_t>(ReadShort());
        const std::uint8_t* at = Take(count);
        return DecodeUtf8(at, static_cast<std::size_t>(count));
    } catch (const std::out_of_range&) {
        m_offset = start;
        return {};
    }
}

void NetPacket::WriteBoolean(bool val) {
    *Put(1) = val ? 1 : 0;
}

void NetPacket::WriteByte(std::uint8_t val) {
    *Put(1) = val;
}

void NetPacket::Write(std::span<const std::uint8_t> src) {
    Write(src, 0, static_cast<int>(src.size()));
}

// Put never reallocates the buffer, so a source span inside this same packet stays valid during
// the copy.
void NetPacket::Write(std::span<const std::uint8_t> src, int offset, int len) {
    if (offset < 0 || len < 0 ||
        static_cast<std::size_t>(offset) + static_cast<std::size_t>(len) > src.size())
        throw std::out_of_range("NetPacket::Write: range outside the source");
    // memmove: a packet may append a part of its own buffer.
    std::uint8_t* to = Put(len);
    // an empty source may have no storage at all
    if (len > 0) std::memmove(to, src.data() + offset, static_cast<std::size_t>(len));
}

void NetPacket::WriteShort(std::int16_t val) {
    std::uint8_t* at = Put(2);
    const auto v = static_cast<std::uint16_t>(val);
    at[0] = static_cast<std::uint8_t>(v >> 8);
    at[1] = static_cast<std::uint8_t>(v);
}

void NetPacket::WriteShortLowEndian(std::int16_t val) {
    std::uint8_t* at = Put(2);
    const auto v = static_cast<std::uint16_t>(val);
    at[0] = static_cast<std::uint8_t>(v);
    at[1] = static_cast<std::uint8_t>(v >> 8);
}

void NetPacket::WriteInt(std::int32_t val) {
    std::uint8_t* at = Put(4);
    const auto v = static_cast<std::uint32_t>(val);
    // The shift runs 24, 16, 8, 0, so the top byte goes first: 0x01020304 is stored as 01 02 03
    // 04.
    for (int i = 0; i < 4; ++i)
        at[i] = static_cast<std::uint8_t>(v >> (24 - 8 * i));
}

void NetPacket::WriteFloat(float val) {
    std::uint8_t* at = Put(4);
    const auto v = BitsAs<std::uint32_t>(val);
    for (int i = 0; i < 4; ++i)
        at[i] = static_cast<std::uint8_t>(v >> (8 * i));
}

void NetPacket::WriteDouble(double val) {
    std::uint8_t* at = Put(8);
    const auto v = BitsAs<std::uint64_t>(val);
    for (int i = 0; i < 8; ++i)
        at[i] = static_cast<std::uint8_t>(v >> (8 * i));
}

void NetPacket::Fill(std::uint8_t val, int num) {
    if (num < 0) throw std::out_of_range("NetPacket::Fill: negative count");
    std::memset(Put(num), val, static_cast<std::size_t>(num));
}

// The count includes the closing 0: "Hi" is stored as 00 03 48 69 00. The room for prefix, text
// and terminator is checked together up front, so a text that does not fit leaves no lone prefix
// behind.
void NetPacket::WriteString(std::string_view str) {
    if (str.size() + 1 > 0xFFFF) throw std::length_error("NetPacket::WriteString: text too long");
    const int count = static_cast<int>(str.size()) + 1;
    if (static_cast<long long>(m_offset) + 2 + count > BufferSize() || m_offset < 0)
        throw std::out_of_range("NetPacket: write past the end of the buffer");
    WriteShort(static_cast<std::int16_t>(static_cast<std::uint16_t>(count)));
    std::uint8_t* at = Put(count);
    std::memcpy(at, str.data(), str.size());
    at[str.size()] = 0;
}

// Here the count covers the text alone and no closing 0 is written. maxlen counts bytes: "Hello"
// with 3 gives 00 03 48 65 6C, and a negative maxlen gives just a zero count.
void NetPacket::WriteString(std::string_view str, int maxlen) {
    const std::size_t n =
        std::min<std::size_t>(str.size(), static_cast<std::size_t>(std::clamp(maxlen, 0, 0xFFFF)));
    if (static_cast<long long>(m_offset) + 2 + static_cast<long long>(n) > BufferSize() || m_offset < 0)
        throw std::out_of_range("NetPacket: write past the end of the buffer");
    WriteShort(static_cast<std::int16_t>(static_cast<std::uint16_t>(n)));
    std::memcpy(Put(static_cast<int>(n)), str.data(), n);
}

// Copies what the packet holds after offset, limited by the room in dst, and leaves the cursor
// alone. Length 100 and offset 90 give 10 bytes when there is room. A zero or negative result
// means nothing was copied: offset 110 gives -10.
int NetPacket::CopyTo(std::span<std::uint8_t> dst, int dstOffset, int offset) {
    const long long room = static_cast<long long>(dst.size()) - dstOffset;
    const long long n = std::min<long long>(static_cast<long long>(m_length) - offset, room);
    if (n > 0) {
        if (offset < 0 || dstOffset < 0 || offset + n > BufferSize())
            throw std::out_of_range("NetPacket::CopyTo: range outside the buffer");
        std::memcpy(dst.data() + dstOffset, m_buffer->Bytes.data() + offset, static_cast<std::size_t>(n));
    }
    return static_cast<int>(std::clamp<long long>(n, INT32_MIN, INT32_MAX));
}

// Reports a bad range with -1 instead of throwing. Cursor and packet length stay as they were, so
// the caller has to set the length, for example by ReadHeader once the header bytes are in.
int NetPacket::CopyFrom(std::span<const std::uint8_t> src, int srcOffset, int offset, int count) {
    // A copy may fill the buffer exactly (a frame of the full buffer size arrives whole).
    if (count < 0 || offset < 0 || static_cast<long long>(offset) + count > BufferSize()) return -1;
    if (srcOffset < 0 || static_cast<long long>(srcOffset) + count > static_cast<long long>(src.size()))
        return -1;
    std::memmove(m_buffer->Bytes.data() + offset, src.data() + srcOffset, static_cast<std::size_t>(count));
    MarkDirty(offset + count);
    return count;
}

// Seven bytes: a big-endian 16-bit year, then one byte each for month, day, hour, minute and
// second.
NetPacket::DateTime NetPacket::ReadDateTime() {
    const int start = m_offset;
    Take(7); // fail before moving if the whole value is not there
    m_offset = start;
    DateTime value;
    value.Year = static_cast<std::uint16_t>(ReadShort());
    value.Month = ReadByte();
    value.Day = ReadByte();
    value.Hour = ReadByte();
    value.Minute = ReadByte();
    value.Second = ReadByte();
    return value;
}

// Mirrors ReadDateTime; the year 2024 is stored as 07 E8. A single Put for all seven bytes means a
// full buffer throws before any part is written.
void NetPacket::WriteDateTime(const DateTime& value) {
    std::uint8_t* at = Put(7);
    const auto year = static_cast<std::uint16_t>(value.Year);
    at[0] = static_cast<std::uint8_t>(year >> 8);
    at[1] = static_cast<std::uint8_t>(year);
    at[2] = static_cast<std::uint8_t>(value.Month);
    at[3] = static_cast<std::uint8_t>(value.Day);
    at[4] = static_cast<std::uint8_t>(value.Hour);
    at[5] = static_cast<std::uint8_t>(value.Minute);
    at[6] = static_cast<std::uint8_t>(value.Second);
}

} // namespace Brindle
