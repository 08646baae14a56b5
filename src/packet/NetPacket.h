#pragma once

#include <cstdint>
#include <cstring>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Brindle {

class NetStream;

// One binary packet: an 8-byte header (key, total length, checksum, opcode; big-endian) followed by
// the payload. Reads and writes move one shared position (m_offset); writes raise m_length. The
// buffer never grows: any read or write that would leave it throws std::out_of_range.
class NetPacket {
  public:
    static constexpr std::uint8_t HEADER_KEY_HIGH = 0x15;
    static constexpr std::uint8_t HEADER_KEY_LOW = 0x99;
    static constexpr std::uint16_t HEADER_KEY = 0x1599;
    static constexpr int HEADER_SIZE = 8;
    static constexpr int DEFAULT_SIZE = 2048;

    struct DateTime {
        int Year = 0;
        int Month = 0;
        int Day = 0;
        int Hour = 0;
        int Minute = 0;
        int Second = 0;
        bool operator==(const DateTime&) const = default;
    };

    explicit NetPacket(std::int16_t code);
    NetPacket(std::int16_t code, int clientId);
    NetPacket(std::int16_t code, int clientId, int size);
    // Wraps received bytes (copied): m_length = size, m_offset = 0.
    NetPacket(std::span<const std::uint8_t> buf, int size);
    virtual ~NetPacket() = default;

    NetPacket(const NetPacket&) = delete;
    NetPacket& operator=(const NetPacket&) = delete;

    void Init(std::span<const std::uint8_t> buf, int len);
    void ClearContext();
    void Skip(int num);

    std::int16_t Code() const { return mOpcode; }
    const std::vector<std::uint8_t>& Buffer() const { return m_buffer->Bytes; }
    int Length() const { return m_length; }
    int Offset() const { return m_offset; }
    void Offset(int offset);
    int DataLeft() const { return m_length - m_offset; }

    // Reads key, length, checksum and opcode from offset 0; leaves m_offset at 8.
    void ReadHeader();
    // Writes the header at offset 0 with the checksum of the current content; m_offset is kept.
    void WriteHeader();
    std::shared_ptr<NetPacket> ReadPacket();
    void WritePacket(NetPacket& pkg);
    std::shared_ptr<NetPacket> Clone();

    virtual bool ReadBoolean();
    virtual std::uint8_t ReadByte();
    virtual std::vector<std::uint8_t> ReadBytes(int maxLen);
    virtual std::vector<std::uint8_t> ReadBytes();
    virtual std::int16_t ReadShort();
    virtual std::int16_t ReadShortLowEndian();
    virtual std::int32_t ReadInt();
    virtual float ReadFloat();
    virtual double ReadDouble();
    virtual std::string ReadString();
    virtual void WriteBoolean(bool val);
    virtual void WriteByte(std::uint8_t val);
    virtual void Write(std::span<const std::uint8_t> src);
    virtual void Write(std::span<const std::uint8_t> src, int offset, int len);
    virtual void WriteShort(std::int16_t val);
    virtual void WriteShortLowEndian(std::int16_t val);
    virtual void WriteInt(std::int32_t val);
    virtual void WriteFloat(float val);
    virtual void WriteDouble(double val);
    virtual void Fill(std::uint8_t val, int num);
    virtual void WriteString(std::string_view str);
    virtual void WriteString(std::string_view str, int maxlen);
    virtual int CopyTo(std::span<std::uint8_t> dst, int dstOffset, int offset);
    virtual int CopyFrom(std::span<const std::uint8_t> src, int srcOffset, int offset, int count);

    DateTime ReadDateTime();
    void WriteDateTime(const DateTime& value);

    // 119 plus every byte from offset 6 to length - 1 (mod 65536), masked with 0x7F7F.
    static std::uint16_t CalculateChecksum(std::span<const std::uint8_t> bytes, int length);

    bool isSended = true;

  private:
    friend class NetStream;

    // The bytes and how far anyone has written into them, shared between a packet and its clones.
    struct Storage {
        std::vector<std::uint8_t> Bytes;
        int DirtyEnd = 0;
    };

    NetPacket(std::shared_ptr<Storage> storage, int length);

    int BufferSize() const { return static_cast<int>(m_buffer->Bytes.size()); }
    const std::uint8_t* Take(int count);
    std::uint8_t* Put(int count);
    void MarkDirty(int end);
    void ReadHeaderFields();
    // True when no clone shares the bytes.
    bool Recyclable() const { return m_buffer.use_count() == 1; }
    // Same as CopyFrom(frame, 0, 0, length) followed by ReadHeader() for a frame whose header was
    // already checked (length 8 to the buffer size), clearing whatever an earlier use wrote beyond it.
    // Inline: reassembly calls it once per frame.
    void LoadFrame(const std::uint8_t* frame, int length) {
        Storage& storage = *m_buffer;
        std::uint8_t* bytes = storage.Bytes.data();
        if (storage.DirtyEnd > length)
            std::memset(bytes + length, 0, static_cast<std::size_t>(storage.DirtyEnd - length));
        CopyFrameBytes(bytes, frame, static_cast<std::size_t>(length));
        storage.DirtyEnd = length;
        m_length = (frame[2] << 8) | frame[3];
        mOpcode = static_cast<std::int16_t>((frame[6] << 8) | frame[7]);
        m_offset = HEADER_SIZE;
        isSended = true;
    }
    // Copies n >= 8 bytes. Most frames are small: two overlapping fixed-size block copies (which
    // compile to a few vector moves) beat a library call for them.
    static void CopyFrameBytes(std::uint8_t* to, const std::uint8_t* from, std::size_t n) {
        if (n > 64) {
            std::memcpy(to, from, n);
        } else if (n >= 32) {
            std::memcpy(to, from, 32);
            std::memcpy(to + n - 32, from + n - 32, 32);
        } else if (n >= 16) {
            std::memcpy(to, from, 16);
            std::memcpy(to + n - 16, from + n - 16, 16);
        } else {
            std::memcpy(to, from, 8);
            std::memcpy(to + n - 8, from + n - 8, 8);
        }
    }

    std::int16_t mOpcode = 0;
    std::shared_ptr<Storage> m_buffer;
    int m_length = HEADER_SIZE;
    int m_offset = HEADER_SIZE;
    std::mutex mLock;
};

} // namespace Brindle
