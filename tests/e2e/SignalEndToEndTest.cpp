// SIGTERM, SIGINT and SIGHUP end the game as closing its window does: status
// 0, the end of the loop reached, and a recording with its end.
#include "platform/session/SessionFile.h"
#include "support/Process.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>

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

} // namespace
