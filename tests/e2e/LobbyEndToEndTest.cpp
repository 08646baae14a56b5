// The real client, headless, through the lobby and a table of the development
// server: sign-in, room list, join, sit, the turn of the seats, stand, leave; a
// refused sign-in; a connection lost at the table.
#include "support/Process.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <thread>
#include <unistd.h>

namespace {
namespace fs = std::filesystem;
using namespace std::chrono_literals;
using TestSupport::Process;
using TestSupport::Quote;
using TestSupport::ReadAll;

constexpr auto kSessionBound = 60s;
// The watchdog gives up on a silent table link after five unanswered pings, five seconds apart.
constexpr auto kReconnectBound = 100s;

// The development server on free ports, its log in a file and its control words on stdin.
class LobbyDevServer {
  public:
    LobbyDevServer(const TestSupport::TempDir& dir, const std::vector<std::string>& extra = {})
        : mLog(dir / "devserver.log") {
        const std::string ports = dir / "ports";
        std::string command = "exec " + Quote(HP_DEVSERVER_BIN) + " --port 0 --ports-file " + Quote(ports);
        for (const auto& arg : extra)
            command += " " + Quote(arg);
        command += " >/dev/null 2>" + Quote(mLog);
        Process::Options options;
        options.KeepStdinOpen = true;
        options.Capture = false;
        mProcess = Process::Spawn({"/bin/sh", "-c", command}, options);
        if (!mProcess) return;
        if (auto port = TestSupport::WaitForLine(ports, "first ", 10s)) Address = "127.0.0.1:" + *port;
    }
    void Control(const std::string& line) { mProcess->Write(line + "\n"); }
    std::string Log() const { return ReadAll(mLog); }
    // Waits until the log holds `text`.
    bool WaitForLog(const std::string& text, std::chrono::seconds bound) const {
        const auto end = std::chrono::steady_clock::now() + bound;
        while (std::chrono::steady_clock::now() < end) {
            if (Log().find(text) != std::string::npos) return true;
            std::this_thread::sleep_for(50ms);
        }
        return false;
    }

    std::string Address;

  private:
    std::string mLog;
    std::unique_ptr<Process> mProcess;
};

// Each line of the client's stdout is one JSON object (dumps and state).
std::vector<nlohmann::json> ClientJsonLines(const std::string& out) {
    std::vector<nlohmann::json> lines;
    std::istringstream in(out);
    for (std::string line; std::getline(in, line);) {
        auto j = nlohmann::json::parse(line, nullptr, false);
        if (!j.is_discarded()) lines.push_back(std::move(j));
    }
    return lines;
}

bool At(const nlohmann::json& node, float x, float y) {
    const auto& p = node.at("position");
    return std::abs(p.at(0).get<float>() - x) < 1 && std::abs(p.at(1).get<float>() - y) < 1;
}

// Sign-in as a guest, the room list of class 0 with the free-seat filter on, and
// two taps on the busiest room with a free seat: room 3 (six bots; seats 1, 6 and 7 free).
const char* const kToTable =
    "until DialogLogoGame active\n"
    "click DialogLogoGame/GoogleButton/ButtonLoginGuest\n"
    "until DialogLogoGame inactive 15\n"
    "click DialogTopBar/Bar/ButtonRoom\n"
    "until DialogRoom/PanelList/Content/GridRoom/ItemRoom active 15\n"
    "click DialogRoom/PanelList/ButtonEmptyRoom\n"
    "wait 1\n"
    "until DialogRoom/PanelList/Content/GridRoom/ItemRoom/BadgeID/LabelID text=3 10\n"
    "click DialogRoom/PanelList/Content/GridRoom/ItemRoom\n"
    "click DialogRoom/PanelList/Content/GridRoom/ItemRoom\n"
    "until DialogGame active 15\n"
    "until DialogGame/Seats/ItemPlayer1/ButtonSit active 10\n"
    "click DialogGame/Seats/ItemPlayer1/ButtonSit\n"
    "until DialogGame/Seats/ItemPlayer1/ButtonSit inactive 10\n"
    "wait 1.5\n";

std::unique_ptr<Process> RunClient(const std::string& server, const std::string& script,
                                   const TestSupport::TempDir& dir, const std::string& name) {
    const std::string path = dir / name;
    std::ofstream(path) << script;
    return Process::Spawn({HP_CLIENT_BIN, "--headless", "--server", server, "--script", path});
}

class LobbyEndToEnd : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(fs::exists(HP_CLIENT_BIN)) << HP_CLIENT_BIN;
        ASSERT_TRUE(fs::exists(HP_DEVSERVER_BIN)) << HP_DEVSERVER_BIN;
    }
    TestSupport::TempDir mDir{"hp-lobby-e2e"};
};

TEST_F(LobbyEndToEnd, GuestSitsTurnsToTheBottomStandsAndLeaves) {
    LobbyDevServer server(mDir);
    ASSERT_FALSE(server.Address.empty()) << server.Log();
    const std::string script = std::string(kToTable) +
                               "dump DialogGame/Seats/ItemPlayer1\n"
                               "state\n"
                               "screenshot " +
                               mDir / "seated.png" +
                               "\n"
                               "click DialogGame/ButtonStand\n"
                               "until DialogGame/Seats/ItemPlayer1/ButtonSit active 10\n"
                               "wait 2.5\n"
                               "dump DialogGame/Seats/ItemPlayer1\n"
                               "click DialogGame/ButtonBackToLobby\n"
                               "until DialogGame inactive 15\n"
                               "until DialogRoom/PanelList/Content/GridRoom/ItemRoom active 15\n"
                               "state\n"
                               "quit\n";
    auto client = RunClient(server.Address, script, mDir, "table.script");
    ASSERT_TRUE(client);
    const auto status = client->WaitOrKill(kSessionBound);
    ASSERT_TRUE(status) << client->Stderr();
    ASSERT_EQ(*status, 0) << client->Stderr().substr(
        client->Stderr().size() > 4000 ? client->Stderr().size() - 4000 : 0);

    const auto lines = ClientJsonLines(client->Stdout());
    ASSERT_EQ(lines.size(), 4u) << client->Stdout();
    // Seated at seat 1, which is drawn at the bottom place (display position 4).
    EXPECT_TRUE(At(lines[0], 0, -240)) << lines[0]["position"];
    EXPECT_EQ(lines[1]["GameManager"]["MyPlayerID"], 1);
    EXPECT_EQ(lines[1]["GameManager"]["RoomClass"], 0);
    // Standing turns the seats back: seat 1 at display position 1 again.
    EXPECT_TRUE(At(lines[2], -520, 50)) << lines[2]["position"];
    EXPECT_EQ(lines[3]["GameManager"]["MyPlayerID"], -1);
    EXPECT_EQ(lines[3]["TcpWeb"]["ServerID"], 1);

    const std::string log = server.Log();
    for (const char* line : {"ROOMJOIN#3#0#", "SITPOSITION#3#0#1#", "STAND#3#0#", "BACKTOLOBBY#3#0#"})
        EXPECT_NE(log.find(std::string("<- ") + line), std::string::npos) << line;
    EXPECT_NE(log.find("-> BACKTOLOBBY#3#"), std::string::npos);
}

TEST_F(LobbyEndToEnd, AnOldVersionIsRefusedAtSignIn) {
    LobbyDevServer server(mDir, {"--min-version", "99"});
    ASSERT_FALSE(server.Address.empty()) << server.Log();
    auto client = RunClient(server.Address,
                            "until DialogLogoGame active\n"
                            "click DialogLogoGame/GoogleButton/ButtonLoginGuest\n"
                            "until DialogLogoGame/PanelError active 15\n"
                            "wait 0.5\n"
                            "state\n"
                            "dump DialogLogoGame\n"
                            "quit\n",
                            mDir, "old.script");
    ASSERT_TRUE(client);
    const auto status = client->WaitOrKill(kSessionBound);
    ASSERT_TRUE(status) << client->Stderr();
    ASSERT_EQ(*status, 0) << client->Stderr();
    const auto lines = ClientJsonLines(client->Stdout());
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_TRUE(lines[1].value("active", false)) << "still on the sign-in screen";
    EXPECT_EQ(lines[0]["GameManager"]["ServerID"], 0) << "never moved to a game server";
    EXPECT_NE(server.Log().find("-> OLDVERSION"), std::string::npos);
    EXPECT_EQ(server.Log().find("-> USERINFO"), std::string::npos);
}

TEST_F(LobbyEndToEnd, ALostConnectionAtTheTableComesBackToTheSameSeat) {
    LobbyDevServer server(mDir);
    ASSERT_FALSE(server.Address.empty()) << server.Log();
    const std::string seated = mDir / "seated.png";
    // After the drop the server changes the player's chips, so the seat can only
    // show them once the client has signed in again and been put back at the table.
    const std::string script = std::string(kToTable) + "screenshot " + seated +
                               "\n"
                               "until DialogGame/Seats/ItemPlayer1/LabelMoney text=77,777 90\n"
                               "wait 1\n"
                               "dump DialogGame/Seats/ItemPlayer1\n"
                               "state\n"
                               "screenshot " +
                               mDir / "back.png" + "\nquit\n";
    auto client = RunClient(server.Address, script, mDir, "drop.script");
    ASSERT_TRUE(client);

    const auto end = std::chrono::steady_clock::now() + kSessionBound;
    while (!fs::exists(seated) && client->Running() && std::chrono::steady_clock::now() < end)
        std::this_thread::sleep_for(50ms);
    ASSERT_TRUE(fs::exists(seated)) << client->Stderr();
    std::smatch id;
    const std::string log = server.Log();
    ASSERT_TRUE(std::regex_search(
        log, id, std::regex("<- SITPOSITION#3#0#1#[\\s\\S]*?-> SIT#1#[^#]*#[^#]*#1#([^#]+)#")))
        << log;
    server.Control("drop");
    ASSERT_TRUE(server.WaitForLog("dropping every connection", 10s));
    server.Control("chips " + id[1].str() + " 77777");

    const auto status = client->WaitOrKill(kReconnectBound);
    ASSERT_TRUE(status) << "no return to the table within the bound";
    ASSERT_EQ(*status, 0) << client->Stderr().substr(
        client->Stderr().size() > 4000 ? client->Stderr().size() - 4000 : 0);
    const auto lines = ClientJsonLines(client->Stdout());
    ASSERT_EQ(lines.size(), 2u) << client->Stdout();
    EXPECT_TRUE(At(lines[0], 0, -240)) << "still drawn at the bottom: " << lines[0]["position"];
    EXPECT_EQ(lines[1]["GameManager"]["MyPlayerID"], 1);
    EXPECT_EQ(lines[1]["TcpWeb"]["ServerID"], 1);
    EXPECT_NE(server.Log().find(id[1].str() + " returns to room 3"), std::string::npos);
}

} // namespace
