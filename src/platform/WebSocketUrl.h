#pragma once
#include <cstdint>
#include <optional>
#include <string>

namespace Platform {

// A parsed "ws://host[:port][/path]" address.
struct WebSocketUrl {
    std::string Host;
    uint16_t Port = 80;
    std::string Path = "/";

    // Accepts only the ws scheme (case-insensitive), a non-empty host (an IPv6
    // literal in brackets is allowed) and a port 1-65535.
    static std::optional<WebSocketUrl> Parse(const std::string& url);
};

} // namespace Platform
