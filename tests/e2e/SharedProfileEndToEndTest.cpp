// Two games started together on one profile sign in as one guest: the device
// id is made once between them and the prefs keep it.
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
using TestSupport::Process;

TEST(SharedProfile, TwoGamesStartedTogetherLeaveOneDeviceId) {
    if (!fs::exists(HP_DEVSERVER_BIN)) GTEST_SKIP() << "development server not built: " << HP_DEVSERVER_BIN;
    ASSERT_TRUE(fs::exists(HP_CLIENT_BIN)) << HP_CLIENT_BIN;
    TestSupport::TempDir dir("hp-profile");
    TestSupport::DevServerChild server;
    ASSERT_TRUE(server.Ready()) << server.Error();
    // Both are up on the sign-in screen (their prefs read) before either signs in.
    const std::string script = "until DialogLogoGame active 20\nwait 1\n"
                               "click DialogLogoGame/GoogleButton/ButtonLoginGuest\n"
                               "until DialogLogoGame inactive 20\nstate\nquit\n";
    std::vector<std::unique_ptr<Process>> games;
    for (int i = 0; i < 2; ++i) {
        Process::Options input;
        input.Stdin = script;
        games.push_back(Process::Spawn({"/usr/bin/env", "HARLOWPINE_DATA_DIR=" + dir / "data", HP_CLIENT_BIN,
                                        "--headless", "--server", server.Address(), "--script", "-"},
                                       input));
        ASSERT_TRUE(games.back());
    }
    for (auto& game : games) {
        const auto status = game->WaitOrKill(60s);
        ASSERT_TRUE(status) << "still running after the bound; stderr:\n" << game->Stderr();
        EXPECT_EQ(*status, 0) << game->Stderr();
    }
    std::ifstream in(dir / "data/prefs.json");
    const auto prefs = nlohmann::json::parse(in, nullptr, false);
    ASSERT_TRUE(prefs.is_object());
    const std::string id = prefs.value("DeviceId", "");
    ASSERT_EQ(id.size(), 32u) << prefs.dump();
    // Each signed in with the one id kept.
    for (auto& game : games)
        EXPECT_NE(game->Stdout().find(id), std::string::npos) << game->Stdout().substr(0, 4000);
}

} // namespace
