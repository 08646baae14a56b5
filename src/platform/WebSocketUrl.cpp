/*
 * Splits an address from left to right into host, port and path, giving up with nullopt at the
 * first part it cannot accept; a missing port or path keeps its default.
 */
#include "platform/WebSocketUrl.h"

#include <algorithm>
#include <cctype>

namespace Platform {

std::optional<WebSocketUrl> WebSocketUrl::Parse(const std::string& url) {
    constexpr std::string_view kScheme = "ws://";
    if (url.size() < kScheme.size()) return std::nullopt;
    for (size_t i = 0; i < kScheme.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(url[i])) != kScheme[i]) return std::nullopt;
    }
    // Refuses spaces, control characters and DEL anywhere, so no line break can reach the host or
    // path. The cast matters where char is signed: bytes from 0x80 up would be negative and be
    // refused too.
    if (std::any_of(url.begin(), url.end(),
                    [](char c) { return static_cast<unsigned char>(c) <= 0x20 || c == 0x7f; })) {
        return std::nullopt;
    }
    std::string rest = url.substr(kScheme.size());
    WebSocketUrl out;
    size_t slash = rest.find_first_of("/?");
    std::string authority = rest.substr(0, slash);
    if (slash != std::string::npos) {
        out.Path = rest.substr(slash);
        if (out.Path[0] == '?') out.Path = "/" + out.Path;
    }
    if (authority.find('@') != std::string::npos) return std::nullopt;

    std::string portText;
    if (!authority.empty() && authority[0] == '[') {
        size_t close = authority.find(']');
        if (close == std::string::npos) return std::nullopt;
        // For "[::1]:8080" the bracket closes at 4, so the host is "::1" and ":8080" is left for
        // the port.
        out.Host = authority.substr(1, close - 1);
        std::string after = authority.substr(close + 1);
        if (!after.empty()) {
            if (after[0] != ':') return std::nullopt;
            portText = after.substr(1);
            if (portText.empty()) return std::nullopt;
        }
    } else {
        // The split is at the first colon, so an IPv6 address without brackets fails later, on an
        // empty host or a colon in the port.
        size_t colon = authority.find(':');
        out.Host = authority.substr(0, colon);
        if (colon != std::string::npos) {
            portText = authority.substr(colon + 1);
            if (portText.empty()) return std::nullopt;
        }
    }
    if (out.Host.empty()) return std::nullopt;
    if (!portText.empty()) {
        // Five digits at most keep std::stoi from overflowing; the range is checked after it.
        if (portText.size() > 5 ||
            !std::all_of(portText.begin(), portText.end(), [](char c) { return c >= '0' && c <= '9'; })) {
            return std::nullopt;
        }
        int port = std::stoi(portText);
        if (port < 1 || port > 65535) return std::nullopt;
        out.Port = static_cast<uint16_t>(port);
    }
    return out;
}

} // namespace Platform
