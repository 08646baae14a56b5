// The client's exit statuses as --help and the README list them: 0 done,
// 1 a failure while running, 2 a usage error (3, a strict replay that
// differed, is in ReplayEndToEndTest).
#include "support/Process.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {
namespace fs = std::filesystem;
using namespace std::chrono_literals;
using TestSupport::Process;

constexpr auto kExitBound = 30s;

struct StatusCase {
    const char* Name;
    std::vector<std::string> Args; // after the program
    int Status;
    const char* Says;               // on stdout or stderr
    std::vector<std::string> Env{}; // env(1)'s arguments before the program
};

class ExitStatus : public ::testing::TestWithParam<StatusCase> {};

TEST_P(ExitStatus, IsTheListedOneAndSaysWhy) {
    ASSERT_TRUE(fs::exists(HP_CLIENT_BIN)) << HP_CLIENT_BIN;
    TestSupport::TempDir dir("hp-exit");
    // A data folder of its own: what the run leaves there is checked below.
    const fs::path data = dir / "data";
    std::vector<std::string> argv{"/usr/bin/env"};
    argv.insert(argv.end(), GetParam().Env.begin(), GetParam().Env.end());
    argv.push_back("HARLOWPINE_DATA_DIR=" + data.string());
    argv.push_back(HP_CLIENT_BIN);
    argv.insert(argv.end(), GetParam().Args.begin(), GetParam().Args.end());
    auto client = Process::Spawn(argv);
    ASSERT_TRUE(client);
    const auto status = client->WaitOrKill(kExitBound);
    ASSERT_TRUE(status) << "client still running after the bound; stderr:\n" << client->Stderr();
    EXPECT_EQ(*status, GetParam().Status) << client->Stderr();
    const std::string said = client->Stdout() + client->Stderr();
    EXPECT_NE(said.find(GetParam().Says), std::string::npos) << said;
    // None of these runs gets as far as the prefs.
    EXPECT_FALSE(fs::exists(data / "prefs.json"));
}

INSTANTIATE_TEST_SUITE_P(
    Client, ExitStatus,
    ::testing::Values(
        StatusCase{"Version", {"--version"}, 0, "harlowpine " HP_VERSION},
        StatusCase{"Help", {"--help"}, 0, "Exit status: 0 done; 1 a failure"},
        StatusCase{"UnknownOption", {"--no-such-option"}, 2, "--no-such-option"},
        StatusCase{"StrayArgument", {"stray"}, 2, "stray"},
        StatusCase{"BadServerAddress", {"--server", "no-port-here"}, 2, "expected HOST:PORT"},
        StatusCase{"BadPort", {"--web", "127.0.0.1:70000"}, 2, "expected HOST:PORT"},
        StatusCase{"WidthOutOfRange", {"--width", "5"}, 2, "--width"},
        StatusCase{"UnreadableScript",
                   {"--headless", "--server", "127.0.0.1:1", "--script", "/nonexistent/demo.script"},
                   2,
                   "/nonexistent/demo.script"},
        StatusCase{
            "UnreadableRecording", {"--replay", "/nonexistent/bug.hprec"}, 2, "/nonexistent/bug.hprec"},
        // A window wanted and no display: say so and stop, touching no prefs
        // (SDL would otherwise draw into its offscreen driver unseen).
        StatusCase{"NoDisplayForAWindow",
                   {"--server", "127.0.0.1:1"},
                   1,
                   "no display",
                   {"-u", "DISPLAY", "-u", "WAYLAND_DISPLAY", "-u", "SDL_VIDEODRIVER"}}),
    [](const auto& info) { return std::string(info.param.Name); });

} // namespace
