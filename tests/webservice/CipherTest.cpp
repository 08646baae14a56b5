#include "app/shell/CommandLine.h"
#include "net/TcpWeb.h"
#include "platform/Settings.h"
#include "webservice/WebFixture.h"
#include "lobby/BonusRequests.h"

#include <regex>

namespace {

// The vector below was computed with the openssl command line alone, from
// P = "harlowpine-test-pass" and IV = "abcd1234efgh5678":
//
//   printf '%s' "$P" | openssl dgst -sha1 -binary > b          # SHA-1 once ...
//   for i in $(seq 98); do openssl dgst -sha1 -binary b > b2; mv b2 b; done   # ... 99 times: B
//   K1=$(openssl dgst -sha1 -binary b | xxd -p -c 100)        # SHA-1(B)
//   K2=$( (printf 1; cat b) | openssl dgst -sha1 -binary | xxd -p -c 100 | head -c 24)  # SHA-1("1" B), 12
//   bytes printf '%s' 'GETBONUS#100001#10001234#GOLD77#' |
//       openssl enc -aes-256-cbc -K $K1$K2 -iv $(printf '%s' "$IV" | xxd -p) | base64 -w0
constexpr const char* kPass = "harlowpine-test-pass";
constexpr const char* kIv = "abcd1234efgh5678";
constexpr const char* kPlain = "GETBONUS#100001#10001234#GOLD77#";
constexpr const char* kK1 = "1d2ab7cb715a4c2bfe75c6183c159b2af9a77565";
constexpr const char* kK2 = "e013341b0a159217ed22b779";
constexpr const char* kCipher = "TC+0pKU8Nab5+Q9ZLmG/6VfUqIkfer+8j3hUbpxKh2Y78pMMulxksTIx/BqNvupD";

TEST(BonusCipher, MatchesTheOpensslCommandLine) {
    EXPECT_EQ(Platform::HexEncode(WebService::DeriveKey(kPass)), std::string(kK1) + kK2);
    EXPECT_EQ(WebService::EncryptString(kPlain, kPass, kIv), kCipher);
}

TEST(BonusCipher, AWholeBlockOfPlainTextGainsAPaddingBlock) {
    const std::string plain(kPlain);
    ASSERT_EQ(plain.size(), 32u);
    const auto cipher = Platform::Base64Decode(WebService::EncryptString(plain, kPass, kIv));
    ASSERT_TRUE(cipher);
    EXPECT_EQ(cipher->size(), 48u);
    for (size_t n : {0u, 1u, 15u, 16u, 17u})
        EXPECT_EQ(Platform::Base64Decode(WebService::EncryptString(std::string(n, 'a'), kPass, kIv))->size(),
                  (n / 16 + 1) * 16)
            << n;
    EXPECT_THROW(WebService::EncryptString(plain, kPass, "short"), std::invalid_argument);
}

TEST(BonusCipher, Utf32LittleEndianFourBytesPerCharacter) {
    EXPECT_EQ(WebService::Utf32Le("Ab="), (std::vector<uint8_t>{'A', 0, 0, 0, 'b', 0, 0, 0, '=', 0, 0, 0}));
    // Thai ko kai (U+0E01) and a character beyond the first plane (U+1F0A1).
    EXPECT_EQ(WebService::Utf32Le("\xE0\xB8\x81\xF0\x9F\x82\xA1"),
              (std::vector<uint8_t>{0x01, 0x0E, 0, 0, 0xA1, 0xF0, 0x01, 0}));
    EXPECT_TRUE(WebService::Utf32Le("").empty());
    EXPECT_THROW(WebService::Utf32Le("\xE0\xB8"), std::invalid_argument);
    EXPECT_THROW(WebService::Utf32Le("\x81"), std::invalid_argument);
}

class BonusRequestTest : public WebFixture {};

TEST_F(BonusRequestTest, GoesOutAsOneBinaryFrameOfTheEncipheredFields) {
    EnterLobby();
    BonusRequests(Web()).GetBonus("GO#LD 77");
    ASSERT_EQ(WebSocket()->SentBinary.size(), 1u);
    const auto& frame = WebSocket()->SentBinary[0];
    ASSERT_EQ(frame.size() % 4, 0u);
    // Base64 of whole cipher blocks: a multiple of 4 characters, 16 bytes a block.
    EXPECT_EQ(frame.size() / 4 % 4, 0u);
    const std::string plain = Decipher(frame);
    // The typed "#" is dropped: the code stays one field.
    const std::regex fields(R"(GETBONUS#100001#10001234#GOLD 77#[^#]+ [^#]+#)");
    EXPECT_TRUE(std::regex_match(plain, fields)) << plain;
    EXPECT_TRUE(WebSent().empty()) << "no text frame";
    EXPECT_TRUE(Logged("WebService::GetBonus"));
    for (const char* secret : {"harlowpine-test-pass", "GETBONUS", "abcd1234efgh5678"})
        EXPECT_FALSE(LoggedContaining(secret)) << secret;
}

TEST_F(BonusRequestTest, ACipherThatCannotBeMadeSendsNothing) {
    EnterLobby();
    Web().initVector = "not sixteen";
    BonusRequests(Web()).GetBonus("GOLD");
    EXPECT_TRUE(WebSocket()->SentBinary.empty());
    EXPECT_TRUE(LoggedContaining("WebService::GetBonus::"));
}

TEST(WebServiceCommandLine, WebTakesAHostAndPort) {
    int status = -1;
    const char* ok[] = {"harlowpine", "--web", "127.0.0.1:5309"};
    auto cl = App::CommandLine::Parse(3, ok, &status);
    ASSERT_TRUE(cl);
    EXPECT_EQ(cl->WebHost, "127.0.0.1");
    EXPECT_EQ(cl->WebPort, 5309);
    const char* bad[] = {"harlowpine", "--web", "127.0.0.1"};
    EXPECT_FALSE(App::CommandLine::Parse(3, bad, &status));
    EXPECT_NE(status, 0);
}

} // namespace
