/*
 * Escapes text byte by byte for use inside an address, with the two dot segments handled apart
 * because Encode would leave them unchanged.
 */
#include "platform/PercentEncoding.h"

namespace Platform {

std::string PercentEncoding::Encode(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    for (const char ch : text) {
        // Unsigned, so the shift below gives 0 to 15 for bytes from 0x80 up: 0xE0 becomes "%E0".
        const auto c = static_cast<unsigned char>(ch);
        const bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                                c == '-' || c == '.' || c == '_' || c == '~';
        if (unreserved) {
            out += ch;
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
    return out;
}

std::string PercentEncoding::PathSegment(std::string_view text) {
    if (text == ".") return "%2E";
    if (text == "..") return "%2E%2E";
    return Encode(text);
}

} // namespace Platform
