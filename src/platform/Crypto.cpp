/*
 * Wraps nettle's SHA-1, AES-256-CBC and Base64 in functions that take and return raw bytes in
 * std::string. A key or IV of the wrong size throws before any work is done, while malformed
 * cipher text or Base64 comes back as nullopt. Each call builds its own nettle context, so the
 * functions share no state and may be called in any order.
 */
#include "platform/Crypto.h"

#include <nettle/aes.h>
#include <nettle/base64.h>
#include <nettle/cbc.h>
#include <nettle/sha1.h>

#include <stdexcept>

namespace Platform {
namespace {

// nettle works on uint8_t pointers. Overload resolution picks this form for const inputs and the
// next one for output buffers; either pointer is valid only until the string is resized.
const uint8_t* Bytes(const std::string& s) {
    return reinterpret_cast<const uint8_t*>(s.data());
}

uint8_t* Bytes(std::string& s) {
    return reinterpret_cast<uint8_t*>(s.data());
}

void CheckKeyIv(const std::string& key32, const std::string& iv16) {
    if (key32.size() != 32) throw std::invalid_argument("AES-256 key must be 32 bytes");
    if (iv16.size() != 16) throw std::invalid_argument("AES-CBC IV must be 16 bytes");
}

// The block functions in the form the CBC mode calls them.
void EncryptBlocks(const void* ctx, size_t length, uint8_t* dst, const uint8_t* src) {
    // nettle hands the context back as a void pointer, so the cast must match the type given to
    // cbc_encrypt.
    aes256_encrypt(static_cast<const aes256_ctx*>(ctx), length, dst, src);
}
void DecryptBlocks(const void* ctx, size_t length, uint8_t* dst, const uint8_t* src) {
    aes256_decrypt(static_cast<const aes256_ctx*>(ctx), length, dst, src);
}

// Gives 0 to 63, or -1 for any other character. '=' is among those, so Base64Decode refuses
// padding in the middle of a text.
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
    sha1_ctx ctx;
    sha1_init(&ctx);
    sha1_update(&ctx, data.size(), Bytes(data));
    std::string digest(SHA1_DIGEST_SIZE, '\0');
    sha1_digest(&ctx, digest.size(), Bytes(digest));
    return digest;
}

std::string HexEncode(const std::string& bytes) {
    static const char kHex[] = "0123456789abcdef";
    std::string out;
    out.reserve(bytes.size() * 2);
    // The loop variable is unsigned so that bytes from 0x80 up give an index of 8 to 15, not a
    // negative one: 0xA5 becomes "a5".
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
    // PKCS#7: 1 to 16 bytes, each holding the count.
    const size_t pad = AES_BLOCK_SIZE - plain.size() % AES_BLOCK_SIZE;
    // 20 bytes get 12 bytes of value 12; 16 bytes get a whole extra block of 16s, so the last byte
    // always tells the count.
    std::string padded = plain;
    padded.append(pad, static_cast<char>(pad));
    aes256_ctx ctx;
    aes256_set_encrypt_key(&ctx, Bytes(key32));
    // The CBC functions overwrite the IV as they go, hence the copy.
    std::string iv = iv16;
    std::string out(padded.size(), '\0');
    cbc_encrypt(&ctx, &EncryptBlocks, AES_BLOCK_SIZE, Bytes(iv), padded.size(), Bytes(out), Bytes(padded));
    return out;
}

std::optional<std::string> Aes256CbcDecrypt(const std::string& cipher, const std::string& key32,
                                            const std::string& iv16) {
    CheckKeyIv(key32, iv16);
    // Padding adds at least one byte, so a valid cipher text is never empty. The reads from the
    // end of the output below rely on that.
    if (cipher.empty() || cipher.size() % AES_BLOCK_SIZE != 0) return std::nullopt;
    aes256_ctx ctx;
    aes256_set_decrypt_key(&ctx, Bytes(key32));
    std::string iv = iv16;
    std::string out(cipher.size(), '\0');
    cbc_decrypt(&ctx, &DecryptBlocks, AES_BLOCK_SIZE, Bytes(iv), cipher.size(), Bytes(out), Bytes(cipher));
    const auto pad = static_cast<unsigned char>(out.back());
    if (pad == 0 || pad > AES_BLOCK_SIZE) return std::nullopt;
    for (size_t i = out.size() - pad; i < out.size(); ++i)
        if (static_cast<unsigned char>(out[i]) != pad) return std::nullopt;
    out.resize(out.size() - pad);
    return out;
}

std::string Base64Encode(const std::string& data) {
    std::string out(BASE64_ENCODE_RAW_LENGTH(data.size()), '\0');
    base64_encode_raw(out.data(), data.size(), Bytes(data));
    return out;
}

std::optional<std::string> Base64Decode(const std::string& text) {
    // nettle's decoder skips white space and takes unpadded text, so the text
    // is checked here first.
    if (text.size() % 4 != 0) return std::nullopt;
    // From here on the text has at least four characters, which the indexing from its end needs.
    if (text.empty()) return std::string();
    size_t pad = text[text.size() - 1] == '=' ? (text[text.size() - 2] == '=' ? 2 : 1) : 0;
    for (size_t i = 0; i < text.size() - pad; ++i) {
        if (Base64Value(text[i]) < 0) return std::nullopt;
    }
    // The bits under the padding must be zero (canonical form).
    int lastValue = Base64Value(text[text.size() - 1 - pad]);
    // With one '=' the last letter has 2 unused bits, with two it has 4. "QQ==" passes (Q is 16,
    // 16 & 15 is 0); "QR==" is refused (17 & 15 is 1).
    if ((pad == 1 && (lastValue & 3) != 0) || (pad == 2 && (lastValue & 15) != 0)) return std::nullopt;
    // The buffer has the largest possible size and n receives the real one: "QQ==" gets 3 bytes of
    // room and fills 1.
    std::string out(BASE64_DECODE_LENGTH(text.size()), '\0');
    base64_decode_ctx ctx;
    base64_decode_init(&ctx);
    size_t n = out.size();
    if (base64_decode_update(&ctx, &n, Bytes(out), text.size(), text.data()) != 1 ||
        base64_decode_final(&ctx) != 1) {
        return std::nullopt;
    }
    out.resize(n);
    return out;
}

} // namespace Platform
