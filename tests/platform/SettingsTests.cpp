/*
 * Loads Settings from a file or from text and checks which values arrive, which fall back to their
 * defaults and how many warnings are given. Overrides are then applied to a default object, where
 * fields that were not given must stay as they were. Log lines are captured around a load to show
 * that a failed one is also logged.
 */
#include "platform/Log.h"
#include "platform/Settings.h"

#include <gtest/gtest.h>

using namespace Platform;

TEST(Settings, ShippedFileLoadsCleanly) {
    std::vector<std::string> warnings;
    Settings s = Settings::Load(AssetPath("settings.toml"), &warnings);
    // front() runs only if the check fails, and then there is a warning to show.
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
    // One pass for an absent file, one for text that breaks off inside its table header; the
    // outcome has to be the same.
    for (bool missing : {true, false}) {
        std::vector<std::string> warnings;
        std::vector<std::string> lines;
        Log::SetCapture(&lines);
        Settings s = missing ? Settings::Load("/nonexistent/settings.toml", &warnings)
                             : Settings::LoadFromString("[servers\nGamePort = 1", &warnings);
        // Capture ends before lines goes out of scope, since the log keeps only its address.
        Log::SetCapture(nullptr);
        ASSERT_EQ(warnings.size(), 1u);
        EXPECT_EQ(lines.size(), 1u);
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
    // The four are GamePort, WebPort, IsGM and Bad: three values of the wrong kind and a port over
    // 65535. The unknown key is passed over without a warning.
    EXPECT_EQ(warnings.size(), 4u);
    EXPECT_EQ(s.GamePort, 5003);
    EXPECT_EQ(s.WebPort, 5003);
    // A good value in the same table as two bad ones is still taken.
    EXPECT_EQ(s.IpGameServer, "10.1.2.3");
    EXPECT_FALSE(s.IsGM);
    EXPECT_TRUE(s.IsInter);
    EXPECT_EQ(s.EventToken("Login"), "tok");
    EXPECT_EQ(s.EventToken("Bad"), "");
    EXPECT_EQ(s.Language, "en");
}

TEST(Settings, DescribeNeverShowsTheCipherValues) {
    // The warnings vector may be left out.
    Settings s = Settings::LoadFromString(R"(
[cipher]
BonusPassPhrase = "pass-phrase-8d2f"
BonusIV = ""
)");
    std::string text = s.Describe();
    EXPECT_EQ(text.find("pass-phrase-8d2f"), std::string::npos);
    // The description tells that a value is there without repeating it, while ordinary fields such
    // as the port are printed in full.
    EXPECT_NE(text.find("BonusPassPhrase=(set)"), std::string::npos);
    EXPECT_NE(text.find("BonusIV=(empty)"), std::string::npos);
    EXPECT_NE(text.find("GamePort=5003"), std::string::npos);
}

TEST(Settings, OverridesChangeOnlyWhatIsGiven) {
    Settings s;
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
    // No web host was given, so the default stays even though the game host changed.
    EXPECT_EQ(s.WebServerHost(), "127.0.0.1");
}
