#include "devserver/DevServerProcess.h"
#include "devserver/WsTestClient.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

using namespace std::chrono_literals;

namespace {

// Reads the port lines up to "ready"; returns every line, "ready" included.
std::vector<std::string> ReadUntilReady(DevServerProcess& process) {
    std::vector<std::string> lines;
    while (auto line = process.ReadLine(10s)) {
        lines.push_back(*line);
        if (*line == "ready") break;
    }
    return lines;
}

int PortOf(const std::string& line) {
    return std::stoi(line.substr(line.find(' ') + 1));
}

TEST(DevServerProgramTest, PrintsItsPortsAndKeepsRunningAfterStdinEnds) {
    const auto portsFile = std::filesystem::temp_directory_path() /
                           ("hp-devserver-ports-" + std::to_string(::getpid()) + ".txt");
    DevServerProcess process;
    ASSERT_TRUE(process.Spawn({HP_DEVSERVER_BIN, "--port", "0", "--ports-file", portsFile.string()}, false));

    const auto lines = ReadUntilReady(process);
    ASSERT_EQ(lines.size(), 15u);
    EXPECT_EQ(lines[0].rfind("first ", 0), 0u);
    for (int n = 1; n <= 11; ++n)
        EXPECT_EQ(lines[n].rfind("game" + std::to_string(n) + " ", 0), 0u);
    EXPECT_EQ(lines[12].rfind("http ", 0), 0u);
    EXPECT_EQ(lines[13].rfind("web ", 0), 0u);
    EXPECT_EQ(lines[14], "ready");
    for (int i = 0; i < 14; ++i)
        EXPECT_GT(PortOf(lines[i]), 0) << lines[i];

    std::ifstream in(portsFile);
    std::vector<std::string> fileLines;
    for (std::string line; std::getline(in, line);)
        fileLines.push_back(line);
    EXPECT_EQ(fileLines, lines);
    std::filesystem::remove(portsFile);

    // stdin is /dev/null: its end has been read by now and the servers still answer.
    WsTestClient first;
    ASSERT_TRUE(first.Connect("127.0.0.1", PortOf(lines[0])));
    EXPECT_EQ(first.Read().value_or("(none)"), "LOGIN");
    WsTestClient game;
    ASSERT_TRUE(game.Connect("127.0.0.1", PortOf(lines[9])));
    EXPECT_EQ(game.Read().value_or("(none)"), "GAMESERVER9");

    process.Signal(SIGTERM);
    EXPECT_EQ(process.WaitExit(10s), 0);
}

TEST(DevServerProgramTest, ObeysControlWordsOnStdin) {
    DevServerProcess process;
    ASSERT_TRUE(process.Spawn({HP_DEVSERVER_BIN, "--port", "0"}, true));
    const auto lines = ReadUntilReady(process);
    ASSERT_EQ(lines.size(), 15u);

    WsTestClient client;
    ASSERT_TRUE(client.Connect("127.0.0.1", PortOf(lines[0])));
    ASSERT_EQ(client.Read().value_or("(none)"), "LOGIN");
    ASSERT_TRUE(process.WriteStdin("bogus words\ndrop\n"));
    EXPECT_FALSE(client.Read(5s).has_value());
    EXPECT_EQ(client.LastOutcome(), WsTestClient::Outcome::Error);

    ASSERT_TRUE(process.WriteStdin("quit\n"));
    EXPECT_EQ(process.WaitExit(10s), 0);
}

TEST(DevServerProgramTest, GraphHostLineNamesTheHttpStandIn) {
    DevServerProcess process;
    ASSERT_TRUE(process.Spawn({HP_DEVSERVER_BIN, "--port", "0", "--graph-host"}, false));
    const auto lines = ReadUntilReady(process);
    ASSERT_EQ(lines.size(), 16u);
    EXPECT_EQ(lines[14], "graph-host 127.0.0.1:" + std::to_string(PortOf(lines[12])));
    process.Signal(SIGTERM);
    EXPECT_EQ(process.WaitExit(10s), 0);
}

TEST(DevServerProgramTest, RefusesABadPort) {
    DevServerProcess process;
    ASSERT_TRUE(process.Spawn({HP_DEVSERVER_BIN, "--port", "70000"}, false));
    EXPECT_FALSE(process.ReadLine(10s).has_value());
    const auto code = process.WaitExit(10s);
    ASSERT_TRUE(code.has_value());
    EXPECT_NE(*code, 0);
}

} // namespace
