// SIGTERM, SIGINT and SIGHUP end the game as closing its window does: status
// 0, the end of the loop reached, and a recording with its end; a windowed
// game also keeps its window's place.
#include "platform/session/SessionFile.h"
#include "support/Process.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <csignal>
#include <filesystem>
#include <fstream>

namespace {
namespace fs = std::filesystem;
using namespace std::chrono_literals;
using TestSupport::Process;

class SignalEnd : public ::testing::TestWithParam<int> {};

TEST_P(SignalEnd, EndsCleanlyWithTheRecordingsEnd) {
    ASSERT_TRUE(fs::exists(HP_CLIENT_BIN)) << HP_CLIENT_BIN;
    TestSupport::TempDir dir("hp-signal");
    const std::string recording = dir / "session.hprec";
    Process::Options input;
    input.KeepStdinOpen = true; // the script would go on: only the signal ends it
    input.Stdin = "until DialogLogoGame active 20\nstate\n";
    auto client =
        Process::Spawn({"/usr/bin/env", "HARLOWPINE_DATA_DIR=" + dir / "data", HP_CLIENT_BIN, "--headless",
                        "--server", "127.0.0.1:1", "--record", recording, "--script", "-"},
                       input);
    ASSERT_TRUE(client);
    ASSERT_TRUE(client->ReadLine(30s)) << "no state line; stderr:\n" << client->Stderr();
    client->Signal(GetParam());
    const auto status = client->WaitOrKill(30s);
    ASSERT_TRUE(status) << "still running 30 s after the signal; stderr:\n" << client->Stderr();
    EXPECT_EQ(*status, 0) << client->Stderr();
    EXPECT_NE(client->Stderr().find("ending the game"), std::string::npos) << client->Stderr();

    Platform::SessionFile file;
    std::string error;
    ASSERT_TRUE(Platform::SessionFile::Load(recording, &file, &error)) << error;
    EXPECT_FALSE(file.Cut) << file.Note;
}

INSTANTIATE_TEST_SUITE_P(Client, SignalEnd, ::testing::Values(SIGTERM, SIGINT, SIGHUP),
                         [](const auto& info) { return std::string(sigabbrev_np(info.param)); });

// A 4K X display of the test's own (Xvfb picks a free number); the game on it
// is told the desktop's scale is 2, as a high-density desktop tells it.
class WindowedSignalEnd : public ::testing::TestWithParam<int> {};

TEST_P(WindowedSignalEnd, KeepsTheWindowsPlaceAndTheRecordingsEnd) {
    ASSERT_TRUE(fs::exists(HP_CLIENT_BIN)) << HP_CLIENT_BIN;
    const char* xvfb = "/usr/bin/Xvfb";
    if (!fs::exists(xvfb)) GTEST_SKIP() << "no Xvfb to open a window on (the xvfb package)";
    auto display =
        Process::Spawn({xvfb, "-displayfd", "1", "-nolisten", "tcp", "-screen", "0", "3840x2160x24"});
    ASSERT_TRUE(display);
    const auto number = display->ReadLine(20s);
    ASSERT_TRUE(number) << "Xvfb named no display; stderr:\n" << display->Stderr();

    TestSupport::TempDir dir("hp-signal-window");
    const std::string recording = dir / "session.hprec";
    Process::Options input;
    input.KeepStdinOpen = true;
    input.Stdin = "until DialogLogoGame active 20\nwait 0.5\nstate\n";
    // No session bus here: without an address libdbus forks to launch one
    // while the art's painters run, and under ASan that child can lock up in
    // the allocator before it execs, leaving the window never opened.
    auto client =
        Process::Spawn({"/usr/bin/env", "DISPLAY=:" + *number, "GDK_SCALE=2", "SDL_AUDIODRIVER=dummy",
                        "DBUS_SESSION_BUS_ADDRESS=disabled:", "HARLOWPINE_DATA_DIR=" + dir / "data",
                        HP_CLIENT_BIN, "--server", "127.0.0.1:1", "--record", recording, "--script", "-"},
                       input);
    ASSERT_TRUE(client);
    ASSERT_TRUE(client->ReadLine(40s)) << "no state line; stderr:\n" << client->Stderr();
    client->Signal(GetParam());
    const auto status = client->WaitOrKill(30s);
    ASSERT_TRUE(status) << "still running 30 s after the signal; stderr:\n" << client->Stderr();
    EXPECT_EQ(*status, 0) << client->Stderr();
    EXPECT_NE(client->Stderr().find("display scale 2 (GDK_SCALE 2): window 2560x1440"), std::string::npos)
        << client->Stderr();

    std::ifstream in(dir / "data/prefs.json");
    const auto prefs = nlohmann::json::parse(in, nullptr, false);
    ASSERT_TRUE(prefs.is_object()) << "no prefs written";
    EXPECT_EQ(prefs.value("WindowW", 0), 2560) << prefs.dump();
    EXPECT_EQ(prefs.value("WindowH", 0), 1440) << prefs.dump();
    EXPECT_EQ(prefs.value("WindowX", -1), (3840 - 2560) / 2) << prefs.dump();
    EXPECT_EQ(prefs.value("WindowY", -1), (2160 - 1440) / 2) << prefs.dump();

    Platform::SessionFile file;
    std::string error;
    ASSERT_TRUE(Platform::SessionFile::Load(recording, &file, &error)) << error;
    EXPECT_FALSE(file.Cut) << file.Note;
}

INSTANTIATE_TEST_SUITE_P(Client, WindowedSignalEnd, ::testing::Values(SIGTERM, SIGHUP),
                         [](const auto& info) { return std::string(sigabbrev_np(info.param)); });

} // namespace
