#pragma once
#include <string>
#include <string_view>

namespace Platform {

// Percent-encoding of text placed in an address (RFC 3986): the unreserved
// characters (A-Z a-z 0-9 - . _ ~) stay, every other byte becomes %XX with
// upper-case digits. Whatever the text holds ("/", "?", "#", "&", "=", "%",
// spaces, Thai letters), it stays one value and never changes the address
// around it.
class PercentEncoding {
  public:
    // For a query value or any other component.
    static std::string Encode(std::string_view text);
    // For one path segment: also "." and "..", unreserved yet read as a step
    // within the path, are spelled out.
    static std::string PathSegment(std::string_view text);
};

} // namespace Platform
