/*
 * Builds frames as byte vectors. StringFrame and RawFrame go through NetPacket, so WriteHeader
 * fills in length and checksum, while Header sets its bytes by hand and can announce lengths that
 * no packet has.
 */
#include "FrameBuilder.h"

std::vector<std::uint8_t> FrameBuilder::StringFrame(std::int16_t code, std::string_view text) {
    Brindle::NetPacket packet(code);
    packet.WriteString(text);
    packet.WriteHeader();
    return {packet.Buffer().begin(), packet.Buffer().begin() + packet.Length()};
}

std::vector<std::uint8_t> FrameBuilder::RawFrame(std::int16_t code, std::span<const std::uint8_t> payload) {
    // A packet's buffer never grows, so its capacity must cover header and payload from the start.
    Brindle::NetPacket packet(code, 0, Brindle::NetPacket::HEADER_SIZE + static_cast<int>(payload.size()));
    packet.Write(payload);
    packet.WriteHeader();
    return {packet.Buffer().begin(), packet.Buffer().begin() + packet.Length()};
}

std::vector<std::uint8_t> FrameBuilder::Header(int length, std::int16_t code) {
    const auto len = static_cast<std::uint16_t>(length);
    const auto op = static_cast<std::uint16_t>(code);
    // High byte first: length 3000 is 0x0BB8 and becomes 0x0B, 0xB8. The checksum bytes stay zero.
    return {0x15, 0x99, static_cast<std::uint8_t>(len >> 8), static_cast<std::uint8_t>(len),
            0,    0,    static_cast<std::uint8_t>(op >> 8),  static_cast<std::uint8_t>(op)};
}
