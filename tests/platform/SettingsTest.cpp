/*
 * Checks how Settings are filled: from the shipped file, from TOML text given in the test, from
 * the defaults, and from overrides laid on top. Loading does not fail as a whole: what cannot be
 * used keeps its default and adds a warning to the caller's vector. The tests therefore compare
 * the resulting fields together with the number of warnings. Describe() is checked for what it
 * must leave out as well as for what it shows.
 */
#include "platform/Log.h"
#include "platform/Settings.h"

#include <gtest/gtest.h>

using namespace Platform;

TEST(Settings, ShippedFileLoadsCleanly) {
    std::vector<std::string> warnings;
    Settings s = Settings::Load(AssetPath("settings.toml"), &warnings);
    // The message is evaluated only when the check fails, so front() is not called on an empty
    // vector.
    EXPECT_TRUE(warnings.empty()) << warnings.front();
    EXPECT_EQ(s.GamePort, 5003);
    EXPECT_EQ(s.WebPortTest, 5009);
    EXPECT_EQ(s.AngPoaPort, 5002);
    EXPECT_EQ(s.SilenceLimit, 90);
    EXPECT_EQ(s.Language, "th");
    EXPECT_EQ(s.Width, 1280);
    EXPECT_EQ(s.EventToken("Login"), "dev-login");
    EXPECT_GE(s.Events.size(), 12u);
}

TEST(Settings, MissingOrUnparsableFileGivesDefaultsAndWarns) {
    Settings defaults;
    // Takes both ways to have no usable file in turn: a path that does not exist, and text whose
    // table header is never closed. Each must give one warning and one log line.
    for (bool missing : {true, false}) {
        std::vector<std::string> warnings;
        std::vector<std::string> lines;
        Log::SetCapture(&lines);
        Settings s = missing ? Settings::Load("/nonexistent/settings.toml", &warnings)
                             : Settings::LoadFromString("[servers\nGamePort = 1", &warnings);
        // The log holds a pointer to lines, which ends with this pass of the loop, so the capture
        // is dropped first.
        Log::SetCapture(nullptr);
        ASSERT_EQ(warnings.size(), 1u);
        EXPECT_EQ(lines.size(), 1u);
        // The broken text contains GamePort = 1; the default here shows that nothing read before
        // the parse error gets through.
        EXPECT_EQ(s.GamePort, defaults.GamePort);
        EXPECT_EQ(s.IpGameServer, defaults.IpGameServer);
    }
}

TEST(Settings, BadValuesKeepTheirDefaultsOthersStillLoad) {
    std::vector<std::string> warnings;
    Settings s = Settings::LoadFromString(R"(
[servers]
GamePort = "5003"      # wrong kind
WebPort = 70000        # out of range
IpGameServer = "10.1.2.3"
Unknown = 1            # ignored
[build]
IsGM = 1
IsInter = true
[events]
Login = "tok"
Bad = 3
[desktop]
Language = "en"
)",
                                          &warnings);
    // One warning each for GamePort (text), WebPort (70000 is above 65535), IsGM (a number, not a
    // boolean) and Bad (a number, not text). Unknown adds none.
    EXPECT_EQ(warnings.size(), 4u);
    // The refused text spells the same number as the default, so it is the warning count that
    // shows it was not converted.
    EXPECT_EQ(s.GamePort, 5003);
    EXPECT_EQ(s.WebPort, 5003);
    EXPECT_EQ(s.IpGameServer, "10.1.2.3");
    EXPECT_FALSE(s.IsGM);
    EXPECT_TRUE(s.IsInter);
    EXPECT_EQ(s.EventToken("Login"), "tok");
    // Bad was dropped, and asking for an event without a token gives an empty string, not an
    // error.
    EXPECT_EQ(s.EventToken("Bad"), "");
    EXPECT_EQ(s.Language, "en");
}

TEST(Settings, DescribeNeverShowsTheCipherValues) {
    std::vector<std::string> warnings;
    Settings s = Settings::LoadFromString(R"(
[cipher]
strGetBonus = "word-51c7"
strPassword = "pass-phrase-8d2f"
initVector = "short-iv-value"
)",
                                          &warnings);
    EXPECT_EQ(s.strGetBonus, "word-51c7");
    EXPECT_EQ(s.strPassword, "pass-phrase-8d2f");
    std::string text = s.Describe();
    for (const char* secret : {"word-51c7", "pass-phrase-8d2f", "short-iv-value"})
        EXPECT_EQ(text.find(secret), std::string::npos) << secret;
    // A cipher field is described only by whether it holds something. The vector of the wrong
    // length counts as set too, although it was warned about.
    EXPECT_NE(text.find("strGetBonus=(set)"), std::string::npos);
    EXPECT_NE(text.find("strPassword=(set)"), std::string::npos);
    EXPECT_NE(text.find("initVector=(set)"), std::string::npos);
    EXPECT_NE(text.find("GamePort=5003"), std::string::npos);
    // A vector of the wrong length is reported, without its value.
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("initVector"), std::string::npos);
    EXPECT_EQ(warnings[0].find("short-iv-value"), std::string::npos);
    EXPECT_NE(Settings{}.Describe().find("strPassword=(empty)"), std::string::npos);
}

TEST(Settings, TheDevelopmentFileCarriesACipherAndAWebServiceOfItsOwn) {
    Settings s = Settings::LoadDefault();
    EXPECT_FALSE(s.strGetBonus.empty());
    EXPECT_FALSE(s.strPassword.empty());
    EXPECT_EQ(s.initVector.size(), 16u);
    EXPECT_EQ(s.initVector.find_first_not_of("abcdefghijklmnopqrstuvwxyz0123456789"), std::string::npos);
    EXPECT_EQ(s.WebPort, 5003);
    EXPECT_EQ(s.WebPortTest, 5009);
    // Not the first game server's address and port.
    EXPECT_NE(s.IpWebServer + ":" + std::to_string(s.WebPort),
              s.IpGameServer + ":" + std::to_string(s.GamePort));
    // Both sides carry the same port, so the defaults must differ in the host itself.
    EXPECT_NE(Settings{}.IpWebServer + ":5003", Settings{}.IpGameServer + ":5003");
}

TEST(Settings, OverridesChangeOnlyWhatIsGiven) {
    Settings s;
    // With the test flag on, the overridden host must still be the one GameServerHost() returns,
    // and IpGameServer takes it as well.
    s.IsGameServerTest = true;
    Settings::Overrides o;
    o.GameHost = "192.0.2.1";
    o.GamePort = 6000;
    o.Headless = true;
    o.SilenceLimit = 8;
    s.ApplyOverrides(o);
    EXPECT_EQ(s.SilenceLimit, 8);
    EXPECT_EQ(s.GameServerHost(), "192.0.2.1");
    EXPECT_EQ(s.IpGameServer, "192.0.2.1");
    EXPECT_EQ(s.GamePort, 6000);
    EXPECT_TRUE(s.Headless);
    EXPECT_EQ(s.Language, "th");
    EXPECT_EQ(s.WebServerHost(), "127.0.0.2");
    // Starts from an empty set, so the second call gives only the web host and port.
    o = {};
    o.WebHost = "192.0.2.9";
    o.WebPort = 7100;
    // The same rule for the web server: the override wins over the test choice and is also stored
    // in the plain fields.
    s.IsWebServerTest = true;
    s.ApplyOverrides(o);
    EXPECT_EQ(s.WebServerHost(), "192.0.2.9");
    EXPECT_EQ(s.WebServerPort(), 7100);
    EXPECT_EQ(s.IpWebServer, "192.0.2.9");
    EXPECT_EQ(s.WebPort, 7100);
}
