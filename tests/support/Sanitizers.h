#pragma once

namespace TestSupport {

// Whether this build (and so the programs the tests start) runs under
// AddressSanitizer, whose shadow memory and quarantine of freed blocks make
// resident memory no figure of the game's own.
#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool kAddressSanitizer = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
inline constexpr bool kAddressSanitizer = true;
#else
inline constexpr bool kAddressSanitizer = false;
#endif
#else
inline constexpr bool kAddressSanitizer = false;
#endif

} // namespace TestSupport
