// The real client, headless, through the lobby and a table of the development
// server: sign-in, room list, join, sit, the turn of the seats, stand, leave; a
// refused sign-in; a connection lost at the table.
#include "support/Deadline.h"
#include "support/DevServerChild.h"
#include "support/Process.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

namespace {
namespace fs = std::filesystem;
using namespace std::chrono_literals;
using TestSupport::DevServerChild;
using TestSupport::Process;

constexpr auto kBound = 60s;
// The watchdog gives up on a silent table link after five unanswered pings, five seconds apart.
constexpr auto kReconnectBound = 60s;

// Each line of the client's stdout is one JSON object (dumps and state).
std::vector<nlohmann::json> JsonLines(const std::string& out) {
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
    void SetUp() override { ASSERT_TRUE(fs::exists(HP_CLIENT_BIN)) << HP_CLIENT_BIN; }
    TestSupport::TempDir mDir{"hp-lobby-e2e"};
    // The whole test's waits, with room left for the tear-down.
    TestSupport::Deadline mTime{95s};
};

TEST_F(LobbyEndToEnd, GuestSitsTurnsToTheBottomStandsAndLeaves) {
    DevServerChild server({}, mTime.Cap(DevServerChild::DefaultReadyBound));
    ASSERT_TRUE(server.Ready()) << server.Error();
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
    auto client = RunClient(server.Address(), script, mDir, "table.script");
    ASSERT_TRUE(client);
    const auto status = client->WaitOrKill(mTime.Cap(kBound));
    ASSERT_TRUE(status) << "client still running after the bound; stderr:\n" << client->Stderr();
    ASSERT_EQ(*status, 0) << client->Stderr().substr(
        client->Stderr().size() > 4000 ? client->Stderr().size() - 4000 : 0);

    const auto lines = JsonLines(client->Stdout());
    ASSERT_EQ(lines.size(), 4u) << client->Stdout();
    // Seated at seat 1, which is drawn at the bottom place (display position 4).
    EXPECT_TRUE(At(lines[0], 0, -240)) << lines[0]["position"];
    EXPECT_EQ(lines[1]["GameManager"]["MyPlayerID"], 1);
    EXPECT_EQ(lines[1]["GameManager"]["RoomClass"], 0);
    // Standing turns the seats back: seat 1 at display position 1 again.
    EXPECT_TRUE(At(lines[2], -520, 50)) << lines[2]["position"];
    EXPECT_EQ(lines[3]["GameManager"]["MyPlayerID"], -1);
    EXPECT_EQ(lines[3]["TcpWeb"]["ServerID"], 1);

    for (const char* line : {"ROOMJOIN#3#0#", "SITPOSITION#3#0#1#", "STAND#3#0#", "BACKTOLOBBY#3#0#"})
        EXPECT_TRUE(server.WaitForLog(std::string("<- ") + line, mTime.Cap(5s))) << line;
    EXPECT_TRUE(server.WaitForLog("-> BACKTOLOBBY#3#", mTime.Cap(5s)));
}

TEST_F(LobbyEndToEnd, AnOldVersionIsRefusedAtSignIn) {
    DevServerChild server({"--min-version", "99"}, mTime.Cap(DevServerChild::DefaultReadyBound));
    ASSERT_TRUE(server.Ready()) << server.Error();
    auto client = RunClient(server.Address(),
                            "until DialogLogoGame active\n"
                            "click DialogLogoGame/GoogleButton/ButtonLoginGuest\n"
                            "until DialogLogoGame/PanelError active 15\n"
                            "wait 0.5\n"
                            "state\n"
                            "dump DialogLogoGame\n"
                            "quit\n",
                            mDir, "old.script");
    ASSERT_TRUE(client);
    const auto status = client->WaitOrKill(mTime.Cap(kBound));
    ASSERT_TRUE(status) << "client still running after the bound; stderr:\n" << client->Stderr();
    ASSERT_EQ(*status, 0) << client->Stderr();
    const auto lines = JsonLines(client->Stdout());
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_TRUE(lines[1].value("active", false)) << "still on the sign-in screen";
    EXPECT_EQ(lines[0]["GameManager"]["ServerID"], 0) << "never moved to a game server";
    EXPECT_TRUE(server.WaitForLog("-> OLDVERSION", mTime.Cap(5s)));
    EXPECT_EQ(server.Log().find("-> USERINFO"), std::string::npos);
}

TEST_F(LobbyEndToEnd, ALostConnectionAtTheTableComesBackToTheSameSeat) {
    DevServerChild server({}, mTime.Cap(DevServerChild::DefaultReadyBound));
    ASSERT_TRUE(server.Ready()) << server.Error();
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
    auto client = RunClient(server.Address(), script, mDir, "drop.script");
    ASSERT_TRUE(client);

    // Each script line is echoed on stderr as it begins, so once the line after the
    // screenshot shows, the player is seated and the picture written.
    ASSERT_TRUE(
        client->WaitForStderr("script> until DialogGame/Seats/ItemPlayer1/LabelMoney", mTime.Cap(kBound)))
        << "not seated within the bound; stderr:\n"
        << client->Stderr();
    ASSERT_TRUE(fs::exists(seated)) << client->Stderr();
    // The seated player's id, from the server's answer to the sit request.
    const std::regex sitAnswer("<- SITPOSITION#3#0#1#[\\s\\S]*?-> SIT#1#[^#]*#[^#]*#1#([^#]+)#");
    ASSERT_TRUE(server.Child().WaitForOutput(
        [&](const std::string&, const std::string& log) { return std::regex_search(log, sitAnswer); },
        mTime.Cap(10s)))
        << server.Log();
    std::smatch id;
    const std::string log = server.Log();
    ASSERT_TRUE(std::regex_search(log, id, sitAnswer));
    server.Control("drop");
    ASSERT_TRUE(server.WaitForLog("dropping every connection", mTime.Cap(10s))) << "the drop was not done";
    server.Control("chips " + id[1].str() + " 77777");

    const auto status = client->WaitOrKill(mTime.Cap(kReconnectBound));
    ASSERT_TRUE(status) << "no return to the table within the bound";
    ASSERT_EQ(*status, 0) << client->Stderr().substr(
        client->Stderr().size() > 4000 ? client->Stderr().size() - 4000 : 0);
    const auto lines = JsonLines(client->Stdout());
    ASSERT_EQ(lines.size(), 2u) << client->Stdout();
    EXPECT_TRUE(At(lines[0], 0, -240)) << "still drawn at the bottom: " << lines[0]["position"];
    EXPECT_EQ(lines[1]["GameManager"]["MyPlayerID"], 1);
    EXPECT_EQ(lines[1]["TcpWeb"]["ServerID"], 1);
    EXPECT_TRUE(server.WaitForLog(id[1].str() + " returns to room 3", mTime.Cap(5s)));
}

} // namespace
