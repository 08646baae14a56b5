// What a recording keeps of the command line, and how a replay takes it back.
#include "app/shell/CommandLine.h"
#include "platform/session/SessionPlayer.h"

#include <gtest/gtest.h>

namespace {
using App::CommandLine;
using Platform::SessionKind;
using Platform::SessionPlayer;

// Builds a player in memory, with no recording on disk: each option becomes a Meta record carrying
// its key and value, and the numeric fields stay zero. The file is moved into the player, which
// the caller then owns.
std::unique_ptr<SessionPlayer>
RecordingWith(const std::vector<std::pair<std::string, std::string>>& options) {
    Platform::SessionFile file;
    for (const auto& [key, value] : options)
        file.Records.push_back({SessionKind::Meta, 0, 0, 0, 0, key, value});
    auto player = std::make_unique<SessionPlayer>();
    player->Use(std::move(file));
    return player;
}

// Goes the whole way round: parse a command line, take the options it would record, put them in a
// player, and apply them to a fresh CommandLine.
TEST(CommandLine, AReplayRunsWithTheOptionsItsRecordingKept) {
    const char* argv[] = {"harlowpine", "--server", "127.0.0.1:5003", "--lang", "en", "--width",
                          "900",        "--gm"};
    int status = -1;
    const auto recorded = CommandLine::Parse(8, argv, &status);
    ASSERT_TRUE(recorded);
    const auto kept = recorded->RecordedOptions();
    // The comparison is exact, order included. The server address is split into host and port,
    // switches are written as 1 or 0 even when not given (headless), and the height, which was not
    // given, has no entry.
    EXPECT_EQ(kept, (std::vector<std::pair<std::string, std::string>>{{"server-host", "127.0.0.1"},
                                                                      {"server-port", "5003"},
                                                                      {"lang", "en"},
                                                                      {"width", "900"},
                                                                      {"gm", "1"},
                                                                      {"headless", "0"}}));

    CommandLine replay;
    replay.Language = "th"; // the recording's choice wins
    std::string error;
    ASSERT_TRUE(replay.TakeRecordedOptions(*RecordingWith(kept), &error)) << error;
    EXPECT_EQ(replay.ServerHost, recorded->ServerHost);
    EXPECT_EQ(replay.ServerPort, 5003);
    EXPECT_EQ(replay.Language, "en");
    EXPECT_EQ(replay.Width, 900);
    // Nothing was recorded for the height, so it must stay unset and not become zero.
    EXPECT_FALSE(replay.Height);
    EXPECT_TRUE(replay.GameMaster);
}

TEST(CommandLine, ARecordedNumberThatIsNoNumberFailsTheReplayInsteadOfThrowing) {
    // Letters, digits followed by a unit, and twenty digits, more than 64 bits can hold, must all
    // be refused. Accepting the leading 12 of "12px" would be a failure too.
    for (const char* bad : {"abc", "", "12px", "99999999999999999999"}) {
        CommandLine replay;
        std::string error;
        EXPECT_FALSE(replay.TakeRecordedOptions(*RecordingWith({{"width", bad}}), &error)) << bad;
        // The message has to name the option at fault, not just report a bad number.
        EXPECT_NE(error.find("width"), std::string::npos) << error;
    }
}

} // namespace
