// The real client, headless, against the development server: the settings
// panel from the lobby's gear switches the lobby to English, from the table's
// gear back to Thai while seated; the choice is kept for the next start, and
// --lang wins over it for one run.
#include "support/ClientOutput.h"
#include "support/Deadline.h"
#include "support/DevServerChild.h"
#include "support/Process.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>

namespace {
namespace fs = std::filesystem;
using namespace std::chrono_literals;
using TestSupport::DevServerChild;
using TestSupport::JsonLines;
using TestSupport::Process;

// Asked for by each client run. The test makes four runs, and four times 45 s is more than the
// fixture's 100 s, so every wait also goes through mTime.
constexpr auto kSettingsClientBound = 45s;

} // namespace

// Each Run starts a new process on the same data folder, so a language saved by one client is what
// the next one finds at its start. The folder is temporary, which keeps the user's own preferences
// out of the test.
class SettingsEndToEnd : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(fs::exists(HP_CLIENT_BIN)) << HP_CLIENT_BIN; }
    // Runs a client on its own data folder to the end of `script`; its stdout.
    std::string Run(const std::string& server, const std::string& name, const std::string& script,
                    const std::vector<std::string>& extra = {}) {
        // The name becomes the script's file name, so runs with different names keep separate
        // scripts.
        const std::string path = mDir / (name + ".script");
        std::ofstream(path) << script;
        // env sets the variable for this child alone and then runs the client, leaving the test
        // process's own environment unchanged.
        std::vector<std::string> argv = {"/usr/bin/env", "HARLOWPINE_DATA_DIR=" + mData,
                                         HP_CLIENT_BIN,  "--headless",
                                         "--server",     server,
                                         "--script",     path};
        argv.insert(argv.end(), extra.begin(), extra.end());
        auto client = Process::Spawn(argv);
        EXPECT_TRUE(client);
        // A function that returns a string cannot use ASSERT, so the failure is recorded above and
        // the early return avoids using a null pointer.
        if (!client) return {};
        const auto status = client->WaitOrKill(mTime.Cap(kSettingsClientBound));
        EXPECT_TRUE(status) << name << " still running after the bound; stderr:\n" << client->Stderr();
        EXPECT_EQ(status.value_or(-1), 0)
            << name << "\n"
            << client->Stderr().substr(client->Stderr().size() > 4000 ? client->Stderr().size() - 4000 : 0);
        return client->Stdout();
    }
    // Reads what the client left on disk, so call it after Run, which waits for the process to
    // end. With exceptions off, a missing or broken file parses to a discarded value, which is not
    // an object and gives an empty string.
    std::string SavedLanguage() {
        std::ifstream in(fs::path(mData) / "prefs.json");
        auto j = nlohmann::json::parse(in, nullptr, false);
        return j.is_object() ? j.value("Language", "") : "";
    }
    TestSupport::TempDir mDir{"hp-settings-e2e"};
    // Must stay below mDir: members are initialised in the order they are declared, and this one
    // uses mDir.
    std::string mData = mDir / "data";
    TestSupport::Deadline mTime{100s};
};

TEST_F(SettingsEndToEnd, EnglishFromTheLobbyThaiAtTheTableAndKeptForTheNextStart) {
    DevServerChild server({}, mTime.Cap(DevServerChild::DefaultReadyBound));
    ASSERT_TRUE(server.Ready()) << server.Error();
    fs::create_directories(mData);
    const std::string out =
        Run(server.Address(), "switch",
            "until DialogLogoGame active\n"
            "click DialogLogoGame/GoogleButton/ButtonLoginGuest\n"
            "until DialogTopBar active 15\n"
            "click DialogTopBar/Bar/ButtonSettings\n"
            "until DialogSettings active 5\n"
            "click DialogSettings/Box/ButtonEnglish\n"
            "until DialogTopBar/Bar/ButtonRoom/Label text=Rooms 5\n"
            "key escape\n"
            "until DialogSettings inactive 5\n"
            "click DialogTopBar/Bar/ButtonRoom\n"
            "until DialogRoom/PanelList/Content/GridRoom/ItemRoom active 15\n"
            "click DialogRoom/PanelList/ButtonEmptyRoom\n"
            "wait 1\n"
            "until DialogRoom/PanelList/Content/GridRoom/ItemRoom/BadgeID/LabelID text=3 10\n"
            "click DialogRoom/PanelList/Content/GridRoom/ItemRoom\n"
            "click DialogRoom/PanelList/Content/GridRoom/ItemRoom\n"
            "until DialogGame active 15\n"
            "until DialogGame/ButtonStand/Label text=Stand up 5\n"
            "until DialogGame/Seats/ItemPlayer1/ButtonSit active 10\n"
            "click DialogGame/Seats/ItemPlayer1/ButtonSit\n"
            "until DialogGame/ButtonStand active 10\n"
            "click DialogGame/ButtonSettings\n"
            "until DialogSettings active 5\n"
            "click DialogSettings/Box/ButtonThai\n"
            "key escape\n"
            "until DialogSettings inactive 5\n"
            "dump DialogGame/ButtonStand/Label\n"
            "state\n"
            "quit\n");
    const auto lines = JsonLines(out);
    // One line from the dump and one from the state, in script order.
    ASSERT_EQ(lines.size(), 2u) << out;
    // The same label was awaited as "Stand up" earlier in the script, so Thai text here shows that
    // the open table was relabelled. The escapes keep the expected text independent of the source
    // file's encoding.
    EXPECT_EQ(lines[0].value("text", ""), "\u0e25\u0e38\u0e01\u0e08\u0e32\u0e01\u0e42\u0e15\u0e4a\u0e30");
    // The client reports -1 when the player has no seat.
    EXPECT_GE(lines[1]["GameManager"]["MyPlayerID"].get<int>(), 0) << "still seated after the switches";
    EXPECT_EQ(SavedLanguage(), "th");

    // English chosen once more: the next start is in English, unless --lang says otherwise.
    Run(server.Address(), "choose",
        "until DialogLogoGame active\n"
        "click DialogLogoGame/GoogleButton/ButtonLoginGuest\n"
        "until DialogTopBar active 15\n"
        "click DialogTopBar/Bar/ButtonSettings\n"
        "click DialogSettings/Box/ButtonEnglish\n"
        "quit\n");
    // The script quits right after the click, so the choice has to reach the disk without any
    // further step in the panel.
    EXPECT_EQ(SavedLanguage(), "en");
    // The probe does not sign in or open the settings panel. It reads the lobby button's label
    // from the sign-in screen, so the text depends only on how the client started.
    const std::string probe = "until DialogLogoGame active\n"
                              "dump DialogTopBar/Bar/ButtonRoom/Label\n"
                              "quit\n";
    auto english = JsonLines(Run(server.Address(), "english", probe));
    ASSERT_EQ(english.size(), 1u);
    EXPECT_EQ(english[0].value("text", ""), "Rooms");
    // The saved choice is still English here, so Thai text can only come from the option.
    auto thai = JsonLines(Run(server.Address(), "thai", probe, {"--lang", "th"}));
    ASSERT_EQ(thai.size(), 1u);
    EXPECT_EQ(thai[0].value("text", ""), "\u0e2b\u0e49\u0e2d\u0e07\u0e40\u0e25\u0e48\u0e19");
    // Read again after the Thai run, since a client that saved its start-up language would have
    // overwritten the choice.
    EXPECT_EQ(SavedLanguage(), "en") << "--lang is for one run";
}
