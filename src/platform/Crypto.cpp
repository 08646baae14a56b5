/*
 * Provides hashing, AES-256-CBC and text encodings over byte strings, mostly by way of OpenSSL's
 * EVP functions. Both cipher directions check the key and IV sizes and then share RunCipher. Wrong
 * sizes and failed hashing or encryption throw, while input that can't be decrypted or decoded
 * gives nullopt, so callers can treat bad data as an ordinary result.
 */
#include "platform/Crypto.h"

#include <openssl/evp.h>

#include <memory>
#include <stdexcept>

namespace Platform {
namespace {

using CipherCtx = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

const unsigned char* Bytes(const std::string& s) {
    return reinterpret_cast<const unsigned char*>(s.data());
}

void CheckKeyIv(const std::string& key32, const std::string& iv16) {
    if (key32.size() != 32) throw std::invalid_argument("AES-256 key must be 32 bytes");
    if (iv16.size() != 16) throw std::invalid_argument("AES-CBC IV must be 16 bytes");
}

// Runs one whole AES-256-CBC pass; nullopt on any failure (bad padding).
std::optional<std::string> RunCipher(const std::string& input, const std::string& key32,
                                     const std::string& iv16, bool encrypt) {
    // The unique_ptr frees the context on every return path below.
    CipherCtx ctx(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
    if (!ctx) throw std::runtime_error("EVP_CIPHER_CTX_new failed");
    if (EVP_CipherInit_ex2(ctx.get(), EVP_aes_256_cbc(), Bytes(key32), Bytes(iv16), encrypt ? 1 : 0,
                           nullptr) != 1) {
        return std::nullopt;
    }
    // Padding adds 1 to 16 bytes, so one extra block is enough: 5 bytes encrypt to 16, and 16
    // bytes encrypt to 32. The resize at the end cuts the string to what was really written.
    std::string out(input.size() + 16, '\0');
    int written = 0;
    int last = 0;
    auto* dst = reinterpret_cast<unsigned char*>(out.data());
    if (EVP_CipherUpdate(ctx.get(), dst, &written, Bytes(input), static_cast<int>(input.size())) != 1) {
        return std::nullopt;
    }
    // Writes the last block behind the earlier output. When decrypting, this is where the padding
    // is checked and wrong padding fails.
    if (EVP_CipherFinal_ex(ctx.get(), dst + written, &last) != 1) return std::nullopt;
    out.resize(static_cast<size_t>(written) + static_cast<size_t>(last));
    return out;
}

int Base64Value(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}

} // namespace

std::string Sha1(const std::string& data) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (EVP_Digest(data.data(), data.size(), digest, &length, EVP_sha1(), nullptr) != 1) {
        throw std::runtime_error("SHA-1 failed");
    }
    return std::string(reinterpret_cast<const char*>(digest), length);
}

std::string HexEncode(const std::string& bytes) {
    static const char kHex[] = "0123456789abcdef";
    std::string out;
    out.reserve(bytes.size() * 2);
    // The bytes are taken as unsigned, so that the shift gives an index from 0 to 15 for values
    // above 127 too; 0xAF becomes "af".
    for (unsigned char c : bytes) {
        out.push_back(kHex[c >> 4]);
        out.push_back(kHex[c & 15]);
    }
    return out;
}

std::string Sha1Hex(const std::string& data) {
    return HexEncode(Sha1(data));
}

std::string Aes256CbcEncrypt(const std::string& plain, const std::string& key32, const std::string& iv16) {
    CheckKeyIv(key32, iv16);
    auto out = RunCipher(plain, key32, iv16, true);
    if (!out) throw std::runtime_error("AES-256-CBC encryption failed");
    return *out;
}

std::optional<std::string> Aes256CbcDecrypt(const std::string& cipher, const std::string& key32,
                                            const std::string& iv16) {
    CheckKeyIv(key32, iv16);
    // Padding always adds at least one byte, so valid cipher text has at least one block and
    // consists of whole blocks.
    if (cipher.empty() || cipher.size() % 16 != 0) return std::nullopt;
    return RunCipher(cipher, key32, iv16, false);
}

std::string Base64Encode(const std::string& data) {
    // Every 3 bytes, or part of them, become 4 characters, and EVP_EncodeBlock also writes a
    // terminating zero. For 5 bytes that is 8 + 1; the returned length of 8 then drops the
    // terminator.
    std::string out(4 * ((data.size() + 2) / 3) + 1, '\0');
    int n = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()), Bytes(data),
                            static_cast<int>(data.size()));
    out.resize(static_cast<size_t>(n));
    return out;
}

std::optional<std::string> Base64Decode(const std::string& text) {
    // EVP_DecodeBlock is lenient (white space, misplaced padding), so the
    // text is checked here first.
    if (text.size() % 4 != 0) return std::nullopt;
    if (text.empty()) return std::string();
    size_t pad = text[text.size() - 1] == '=' ? (text[text.size() - 2] == '=' ? 2 : 1) : 0;
    // Only the one or two final '=' are exempt, so an '=' anywhere earlier is refused like any
    // other foreign character.
    for (size_t i = 0; i < text.size() - pad; ++i) {
        if (Base64Value(text[i]) < 0) return std::nullopt;
    }
    // The bits under the padding must be zero (canonical form).
    int lastValue = Base64Value(text[text.size() - 1 - pad]);
    // One '=' leaves 2 unused bits in the last character and two leave 4. "QQ==" passes, as Q is
    // 16 and 16 & 15 is 0; "QR==" is refused, as R is 17 and leaves 1.
    if ((pad == 1 && (lastValue & 3) != 0) || (pad == 2 && (lastValue & 15) != 0)) return std::nullopt;
    std::string out(text.size() / 4 * 3, '\0');
    int n = EVP_DecodeBlock(reinterpret_cast<unsigned char*>(out.data()), Bytes(text),
                            static_cast<int>(text.size()));
    if (n < 0 || static_cast<size_t>(n) < pad) return std::nullopt;
    // EVP_DecodeBlock counts padding as zero bytes: "QQ==" gives 3, and taking off the padding of
    // 2 leaves the single byte "A".
    out.resize(static_cast<size_t>(n) - pad);
    return out;
}

} // namespace Platform
