/*
 * Checks the hash, cipher and Base64 helpers against published vectors, then against their own
 * inverse and against bad input. Expected values are written in hex and turned into raw bytes by
 * FromHex. Two kinds of failure are kept apart: a key or IV of the wrong size throws, while text
 * that cannot be decoded gives an empty optional.
 */
#include "platform/Crypto.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace Platform;

namespace {

// Reads two digits at a time, so "6162" gives "ab". An odd last digit is dropped without notice,
// and a pair that does not start with a hex digit makes stoi throw.
std::string FromHex(const std::string& hex) {
    std::string out;
    for (size_t i = 0; i + 1 < hex.size(); i += 2)
        out.push_back(static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16)));
    return out;
}

} // namespace

TEST(Crypto, Sha1MatchesPublishedVectors) {
    const std::pair<std::string, std::string> cases[] = {
        {"abc", "a9993e364706816aba3e25717850c26c9cd0d89d"},
        {"", "da39a3ee5e6b4b0d3255bfef95601890afd80709"},
        {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
         "84983e441c3bd26ebaae4aa1f95129e5e54670f1"},
    };
    for (const auto& [in, hex] : cases) {
        // The same digest is checked in both forms: 40 lower-case hex digits and 20 raw bytes.
        EXPECT_EQ(Sha1Hex(in), hex) << in;
        EXPECT_EQ(Sha1(in), FromHex(hex)) << in;
    }
}

TEST(Crypto, Aes256CbcMatchesSp800_38aF25) {
    const std::string key = FromHex("603deb1015ca71be2b73aef0857d77811f352c073b6108d72d9810a30914dff4");
    const std::string iv = FromHex("000102030405060708090a0b0c0d0e0f");
    const std::string plain = FromHex("6bc1bee22e409f96e93d7e117393172aae2d8a571e03ac9c9eb76fac45af8e51"
                                      "30c81c46a35ce411e5fbc1191a0a52eff69f2445df4f9b17ad2b417be66c3710");
    const std::string cipher = FromHex("f58c4c04d6e5f1ba779eabfb5f7bfbd69cfc4e967edb808d679f777bc6702c7d"
                                       "39f23369a9d9bacfa530e26304231461b2eb05e2c39be9fcda6c19078c6a9d1b");
    std::string out = Aes256CbcEncrypt(plain, key, iv);
    ASSERT_EQ(out.size(), 80u); // a whole block of PKCS#7 padding follows
    // The published vector has no padding, so only the first 64 of the 80 bytes are compared.
    EXPECT_EQ(out.substr(0, 64), cipher);
    EXPECT_EQ(Aes256CbcDecrypt(out, key, iv), plain);
}

TEST(Crypto, Aes256MatchesFips197BlockAndRoundTripsAnyLength) {
    const std::string key = FromHex("000102030405060708090a0b0c0d0e0f101112131415161718191a1b1c1d1e1f");
    // CBC mixes the IV into the first block by XOR, so zeros leave that block as the plain block
    // cipher would see it and its vector can be used.
    const std::string zeroIv(16, '\0');
    EXPECT_EQ(Aes256CbcEncrypt(FromHex("00112233445566778899aabbccddeeff"), key, zeroIv).substr(0, 16),
              FromHex("8ea2b7ca516745bfeafc49904b496089"));
    for (size_t n : {0u, 1u, 15u, 16u, 17u, 100u}) {
        std::string plain(n, 'q');
        std::string c = Aes256CbcEncrypt(plain, key, zeroIv);
        // Padding always adds 1 to 16 bytes: lengths 0 and 15 give 16, but 16 gives 32 and 100
        // gives 112.
        EXPECT_EQ(c.size(), (n / 16 + 1) * 16);
        EXPECT_EQ(Aes256CbcDecrypt(c, key, zeroIv), plain);
    }
}

TEST(Crypto, AesRejectsBadSizesAndBadCipherText) {
    const std::string key(32, 'k'), iv(16, 'i');
    EXPECT_THROW(Aes256CbcEncrypt("x", std::string(31, 'k'), iv), std::invalid_argument);
    EXPECT_THROW(Aes256CbcEncrypt("x", key, std::string(15, 'i')), std::invalid_argument);
    EXPECT_THROW(Aes256CbcDecrypt("x", key, std::string(17, 'i')), std::invalid_argument);
    std::string good = Aes256CbcEncrypt("secret text", key, iv);
    EXPECT_FALSE(Aes256CbcDecrypt("", key, iv).has_value());
    // The text fills one block of 16 bytes, so 15 bytes are not a whole number of blocks.
    EXPECT_FALSE(Aes256CbcDecrypt(good.substr(0, 15), key, iv).has_value());
    // A wrong key need not be noticed, since the garbage may happen to end in valid padding; the
    // test asks only that the original text does not come back.
    EXPECT_NE(Aes256CbcDecrypt(good, std::string(32, 'K'), iv), std::optional<std::string>("secret text"));
}

TEST(Crypto, Base64MatchesRfc4648) {
    const std::pair<std::string, std::string> cases[] = {
        {"", ""},
        {"f", "Zg=="},
        {"fo", "Zm8="},
        {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="},
        {"fooba", "Zm9vYmE="},
        {"foobar", "Zm9vYmFy"},
        {std::string("\xff\xfe\0", 3), "//4A"},
    };
    for (const auto& [plain, text] : cases) {
        EXPECT_EQ(Base64Encode(plain), text);
        EXPECT_EQ(Base64Decode(text), plain) << text;
    }
}

TEST(Crypto, Base64RejectsMalformedText) {
    // Covers missing or misplaced padding, white space and the URL alphabet's "-". "Zh==" has the
    // right shape, but the bits left over after its single byte are not zero, so it would be a
    // second spelling of "Zg==".
    for (const char* bad :
         {"Zg=", "Zg", "Z===", "Zm9v\n", " Zm9v", "Zm=v", "Zm9vY===", "Zh==", "Zm9-", "====", "Zg==Zg=="}) {
        EXPECT_FALSE(Base64Decode(bad).has_value()) << bad;
    }
}
