#pragma once
#include <cstdint>
#include <optional>
#include <string>

// Cryptographic helpers on nettle. Strings hold raw bytes.
namespace Platform {

std::string Sha1(const std::string& data);    // 20 raw bytes
std::string Sha1Hex(const std::string& data); // 40 lower-case hex digits
std::string HexEncode(const std::string& bytes);

// AES-256-CBC with PKCS#7 padding. key32 must be 32 bytes and iv16 16 bytes,
// otherwise std::invalid_argument is thrown.
std::string Aes256CbcEncrypt(const std::string& plain, const std::string& key32, const std::string& iv16);
// nullopt when the cipher text is malformed or its padding is wrong.
std::optional<std::string> Aes256CbcDecrypt(const std::string& cipher, const std::string& key32,
                                            const std::string& iv16);

// Standard alphabet with '=' padding, no line breaks.
std::string Base64Encode(const std::string& data);
// nullopt for anything but canonical padded standard Base64 (no whitespace).
std::optional<std::string> Base64Decode(const std::string& text);

} // namespace Platform
