/*
 * Runs the built devserver program as a child process and checks what it shows to the outside:
 * port lines on stdout, the ports file, greetings over WebSocket, control words on stdin and exit
 * codes. Tests spawn it through SpawnDevServer, and those that need running servers then collect
 * the port lines with ReadUntilReady. The order of those lines matters, because the tests pick
 * ports by index: first, game1 to game11, http, web, envelope.
 */
#include "support/Deadline.h"
#include "support/Process.h"
#include "support/TempDir.h"
#include "support/WsTestClient.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

using namespace std::chrono_literals;
using TestSupport::Process;

namespace {

constexpr auto kExitBound = 10s;

// Reads the port lines up to "ready", for at most 20 s in all; returns every
// line, "ready" included.
std::vector<std::string> ReadUntilReady(Process& process) {
    const TestSupport::Deadline deadline(20s);
    std::vector<std::string> lines;
    while (auto line = process.ReadLine(deadline.Left())) {
        lines.push_back(*line);
        if (*line == "ready") break;
    }
    return lines;
}

// The program with its standard input open (control words) or ended at once.
std::unique_ptr<Process> SpawnDevServer(const std::vector<std::string>& options, bool keepStdinOpen) {
    std::vector<std::string> argv = {HP_DEVSERVER_BIN};
    argv.insert(argv.end(), options.begin(), options.end());
    Process::Options streams;
    streams.KeepStdinOpen = keepStdinOpen;
    return Process::Spawn(argv, streams);
}

// Takes the number after the first space, so "game9 40123" gives 40123. With no space, npos + 1
// wraps to 0 and the whole line goes to stoi, which throws on a word such as "ready".
int PortOf(const std::string& line) {
    return std::stoi(line.substr(line.find(' ') + 1));
}

TEST(DevServerProgramTest, PrintsItsPortsAndKeepsRunningAfterStdinEnds) {
    TestSupport::TempDir dir("hp-devserver");
    const std::string portsFile = dir / "ports";
    auto process = SpawnDevServer({"--port", "0", "--ports-file", portsFile}, false);
    ASSERT_TRUE(process) << HP_DEVSERVER_BIN;

    const auto lines = ReadUntilReady(*process);
    // One first server, eleven game servers, http, web, envelope and "ready" make 16. This must be
    // an ASSERT, since the fixed indexes below would otherwise run past the end.
    ASSERT_EQ(lines.size(), 16u) << "no \"ready\" after the port lines within the bound\n"
                                 << process->Stderr();
    EXPECT_EQ(lines[0].rfind("first ", 0), 0u);
    for (int n = 1; n <= 11; ++n)
        EXPECT_EQ(lines[n].rfind("game" + std::to_string(n) + " ", 0), 0u);
    EXPECT_EQ(lines[12].rfind("http ", 0), 0u);
    EXPECT_EQ(lines[13].rfind("web ", 0), 0u);
    EXPECT_EQ(lines[14].rfind("envelope ", 0), 0u);
    EXPECT_EQ(lines[15], "ready");
    for (int i = 0; i < 15; ++i)
        EXPECT_GT(PortOf(lines[i]), 0) << lines[i];

    std::ifstream in(portsFile);
    std::vector<std::string> fileLines;
    for (std::string line; std::getline(in, line);)
        fileLines.push_back(line);
    // The file repeats stdout line for line, with "ready" as its last line too.
    EXPECT_EQ(fileLines, lines);

    // stdin has ended: its end has been read by now and the servers still answer.
    WsTestClient first;
    ASSERT_TRUE(first.Connect("127.0.0.1", PortOf(lines[0])));
    EXPECT_EQ(first.Read().value_or("(none)"), "LOGIN");
    WsTestClient game;
    ASSERT_TRUE(game.Connect("127.0.0.1", PortOf(lines[9])));
    EXPECT_EQ(game.Read().value_or("(none)"), "GAMESERVER9");
    WsTestClient envelope;
    ASSERT_TRUE(envelope.Connect("127.0.0.1", PortOf(lines[14])));
    EXPECT_EQ(envelope.Read().value_or("(none)"), "ANGPOA-CONNECTED");

    process->Signal(SIGTERM);
    EXPECT_EQ(process->WaitOrKill(kExitBound), 0) << "no exit within the bound after SIGTERM\n"
                                                  << process->Stderr();
}

TEST(DevServerProgramTest, ObeysControlWordsOnStdin) {
    auto process = SpawnDevServer({"--port", "0"}, true);
    ASSERT_TRUE(process) << HP_DEVSERVER_BIN;
    const auto lines = ReadUntilReady(*process);
    ASSERT_EQ(lines.size(), 16u) << process->Stderr();

    WsTestClient client;
    ASSERT_TRUE(client.Connect("127.0.0.1", PortOf(lines[0])));
    ASSERT_EQ(client.Read().value_or("(none)"), "LOGIN");
    // Both lines go out in one write. The unknown word must not end the reading of control words,
    // or the drop behind it would never cut the client.
    ASSERT_TRUE(process->Write("bogus words\ndrop\n"));
    EXPECT_FALSE(client.Read(5s).has_value());
    EXPECT_EQ(client.LastOutcome(), WsTestClient::Outcome::Error);

    EXPECT_TRUE(process->WaitForStderr("unknown control word 'bogus'", 10s)) << process->Stderr();

    ASSERT_TRUE(process->Write("quit\n"));
    EXPECT_EQ(process->WaitOrKill(kExitBound), 0) << "no exit within the bound after quit\n"
                                                  << process->Stderr();
}

TEST(DevServerProgramTest, GraphHostLineNamesTheHttpStandIn) {
    auto process = SpawnDevServer({"--port", "0", "--graph-host"}, false);
    ASSERT_TRUE(process) << HP_DEVSERVER_BIN;
    const auto lines = ReadUntilReady(*process);
    ASSERT_EQ(lines.size(), 17u) << process->Stderr();
    // The option adds a line at index 15, where "ready" stands in a plain run. It must name the
    // same port as the http line at index 12.
    EXPECT_EQ(lines[15], "graph-host 127.0.0.1:" + std::to_string(PortOf(lines[12])));
    process->Signal(SIGTERM);
    EXPECT_EQ(process->WaitOrKill(kExitBound), 0) << process->Stderr();
}

TEST(DevServerProgramTest, RefusesABadPort) {
    auto process = SpawnDevServer({"--port", "70000"}, false);
    ASSERT_TRUE(process) << HP_DEVSERVER_BIN;
    const auto code = process->WaitOrKill(kExitBound);
    ASSERT_TRUE(code.has_value()) << "still running after the bound";
    // 70000 is above 65535, the highest TCP port. The refusal has to come before anything is
    // printed, so a reader of stdout never gets a partial port list.
    EXPECT_NE(*code, 0);
    EXPECT_EQ(process->Stdout(), "") << "no port lines";
}

} // namespace
