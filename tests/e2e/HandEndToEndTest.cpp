// The real client, headless, plays one hand at a dealing development server: a
// guest sits beside the bots of a room and answers each of its turns from the
// action bar (Call or Check, Fold, or Raise through the raise pad, and the last
// remaining player's show-or-hide choice), and after the payout the seat's money
// and the session's money are the server's figures. One hand in a three-card
// room, one in a two-card room and one in the one-card game.
#include "support/ClientOutput.h"
#include "support/Deadline.h"
#include "support/DevServerChild.h"
#include "support/Process.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace {
namespace fs = std::filesystem;
using namespace std::chrono_literals;
using TestSupport::Child;
using TestSupport::JsonLines;
using TestSupport::Process;

// A hand takes about ten seconds; the bound leaves room for a loaded machine.
constexpr auto kHandBound = 60s;

// "1234567" -> "1,234,567", the seat label's form.
std::string Grouped(std::int64_t value) {
    std::string digits = std::to_string(value < 0 ? -value : value);
    for (int i = static_cast<int>(digits.size()) - 3; i > 0; i -= 3)
        digits.insert(static_cast<std::size_t>(i), ",");
    return value < 0 ? "-" + digits : digits;
}

enum class Move { Pass, Fold, Raise };
enum class Remain { NotOffered, Show, Hide };

// One hand at one table. The guest takes seat 1 of the room at row `Row` of the class's
// list (the list puts the busiest rooms first: the room with one bot is the seventh row,
// the room with three bots the fifth) and answers its turns in `Plan` order; past the
// end of the plan it calls or checks, whichever the bar offers.
struct HandCase {
    const char* Name;
    const char* ClassButton; // under DialogRoom/PanelList
    int Class;
    int Room;
    int Row;
    int Seed;
    std::vector<Move> Plan;
    Remain Survivor;                // whether the show-or-hide choice comes, and the answer
    std::vector<std::string> Words; // what seat 1 must have sent, each at least once
};

std::ostream& operator<<(std::ostream& out, const HandCase& c) {
    return out << c.Name;
}

std::string ToSeat(const HandCase& c) {
    const std::string row = "DialogRoom/PanelList/Content/GridRoom/ItemRoom[" + std::to_string(c.Row) + "]";
    return "until DialogLogoGame active\n"
           "click DialogLogoGame/GoogleButton/ButtonLoginGuest\n"
           "until DialogLogoGame inactive 15\n"
           "click DialogTopBar/Bar/ButtonRoom\n"
           "until DialogRoom/PanelList/Content/GridRoom/ItemRoom active 15\n"
           "wait 1.2\n"
           "click DialogRoom/PanelList/" +
           std::string(c.ClassButton) +
           "\n"
           "wait 1.2\n"
           "until " +
           row + "/BadgeID/LabelID text=" + std::to_string(c.Room) +
           " 15\n"
           "click " +
           row +
           "\n"
           "click " +
           row +
           "\n"
           "until DialogGame active 15\n"
           "until DialogGame/Seats/ItemPlayer1/ButtonSit active 10\n"
           "click DialogGame/Seats/ItemPlayer1/ButtonSit\n"
           "until DialogGame/Seats/ItemPlayer1/ButtonSit inactive 10\n";
}

bool Active(const nlohmann::json& bar, const char* name) {
    const auto* b = Child(bar, name);
    return b != nullptr && b->value("active", false);
}

// The script lines that answer the bar `bar` shows for the turn `turn`, or "" when it
// asks nothing. The raise goes through the pad: open it, add a chip, press Raise again.
std::string Answer(const HandCase& c, const nlohmann::json& bar, std::size_t turn, bool& remainOne) {
    const std::string at = "DialogGame/ActionBar/";
    if (Active(bar, "ButtonOpen") && Active(bar, "ButtonClose")) {
        remainOne = true;
        const char* press = c.Survivor == Remain::Hide ? "ButtonClose" : "ButtonOpen";
        return "click " + at + press + "\nuntil " + at + press + " inactive 5\n";
    }
    const bool call = Active(bar, "ButtonCall");
    const bool check = Active(bar, "ButtonCheck");
    if (!call && !check) return "";
    const Move move = turn < c.Plan.size() ? c.Plan[turn] : Move::Pass;
    if (move == Move::Fold && Active(bar, "ButtonFold")) return "click " + at + "ButtonFold\n";
    if (move == Move::Raise && Active(bar, "ButtonRaise"))
        return "click " + at + "ButtonRaise\n" + "until " + at + "PanelNumber active 5\n" + "click " + at +
               "PanelNumber/ChipPanel/ChipsSmall/ButtonChip1000\n" + "until " + at +
               "PanelNumber/Amount/LabelNumber text=1,000 5\n" + "click " + at + "ButtonRaise\n" + "until " +
               at + "ButtonRaise inactive 5\n";
    return "click " + at + (call ? "ButtonCall" : "ButtonCheck") + "\n";
}

// With `leave`, the guest leaves for the lobby as soon as the server has paid and the
// lobby's chip count must then be the server's figure.
void PlayOneHand(const HandCase& c, bool leave = false) {
    ASSERT_TRUE(fs::exists(HP_CLIENT_BIN)) << HP_CLIENT_BIN;
    // The whole test's waits, with room left for the tear-down.
    const TestSupport::Deadline time(95s);
    TestSupport::TempDir dir("hp-hand-e2e");
    TestSupport::DevServerChild server(
        {"--deal", "--seed", std::to_string(c.Seed), "--think", "0.1", "--hand-pause", "1"},
        time.Cap(TestSupport::DevServerChild::DefaultReadyBound));
    ASSERT_TRUE(server.Ready()) << server.Error();

    Process::Options clientOptions;
    clientOptions.KeepStdinOpen = true;
    auto client = Process::Spawn({HP_CLIENT_BIN, "--headless", "--server", server.Address(), "--script", "-"},
                                 clientOptions);
    ASSERT_TRUE(client) << HP_CLIENT_BIN;
    client->Write(ToSeat(c));

    // Look at the action bar a few times a second and answer each turn; the hand is
    // over when the server has paid.
    const std::regex paidLine(R"(pays (ROOMGIVEMONEYTOWINNER#[^\s]*))");
    std::smatch paid;
    std::string serverLog;
    // Each dump prints one line, the n-th line answering the n-th dump. After a click
    // only dumps asked for after it count, so a turn is never answered twice.
    std::size_t dumps = 0;
    std::size_t firstFresh = 0;
    std::size_t answered = 0;
    bool remainOne = false;
    const auto end = std::chrono::steady_clock::now() + time.Cap(kHandBound);
    while (std::chrono::steady_clock::now() < end) {
        serverLog = server.Log();
        if (std::regex_search(serverLog, paid, paidLine)) break;
        client->Write("dump DialogGame/ActionBar\n");
        ++dumps;
        ASSERT_FALSE(client->Wait(300ms).has_value()) << "the client ended during the hand\n"
                                                      << client->Stderr();
        const auto lines = JsonLines(client->Stdout());
        for (std::size_t i = firstFresh; i < lines.size(); ++i) {
            const auto& bar = lines[i];
            if (bar.value("name", "") != "ActionBar" || !bar.value("active", false)) continue;
            bool choice = false;
            const std::string press = Answer(c, bar, answered, choice);
            if (press.empty()) continue;
            client->Write(press);
            if (choice)
                remainOne = true;
            else
                ++answered;
            firstFresh = dumps;
            break;
        }
        firstFresh = std::max(firstFresh, std::min(lines.size(), dumps));
    }
    ASSERT_FALSE(paid.empty()) << "no payout within the bound\n" << serverLog;
    EXPECT_GE(answered, 1u) << "the player never had a turn";
    const std::string request =
        "<- ROOMTURNACTION#" + std::to_string(c.Room) + "#" + std::to_string(c.Class) + "#1#";
    EXPECT_NE(serverLog.find(request), std::string::npos) << "the client's own request";
    for (const auto& word : c.Words)
        EXPECT_NE(serverLog.find(request + word + "#"), std::string::npos) << word << "\n" << serverLog;
    EXPECT_EQ(serverLog.find("refused"), std::string::npos) << serverLog;
    EXPECT_EQ(remainOne, c.Survivor != Remain::NotOffered) << "the show-or-hide choice\n" << serverLog;
    if (c.Survivor != Remain::NotOffered) {
        const std::string shown = c.Survivor == Remain::Show ? "True" : "False";
        const std::string room = std::to_string(c.Room);
        EXPECT_NE(
            serverLog.find("<- ROOMREMAINONE#" + room + "#" + std::to_string(c.Class) + "#1#" + shown + "#"),
            std::string::npos)
            << serverLog;
        EXPECT_NE(serverLog.find("ROOMSHOWPLAYERDECK#" + room + "#" + shown + "#1#1&"), std::string::npos)
            << serverLog;
    }

    // The server's figures for seat 1, from its payout line.
    const std::string payout = paid[1];
    const std::regex seatOne(R"(#1&(\d+)#)");
    std::smatch money;
    ASSERT_TRUE(std::regex_search(payout, money, seatOne)) << payout;
    const std::int64_t serverMoney = std::stoll(money[1]);

    std::int64_t lobbyMoney = serverMoney;
    if (leave) {
        // The leave waits for the end of the hand (or of the next one, should the
        // request come after the reset); the lobby must show what the server paid last.
        client->Write("click DialogGame/ButtonBackToLobby\n");
        const std::string back = "-> BACKTOLOBBY#5#";
        const auto until = std::chrono::steady_clock::now() + time.Cap(40s);
        std::size_t seen = JsonLines(client->Stdout()).size();
        bool folded = false;
        while (std::chrono::steady_clock::now() < until && server.Log().find(back) == std::string::npos) {
            // A hand that began before the leave is sat out: one fold.
            client->Write("dump DialogGame/ActionBar\n");
            ASSERT_FALSE(client->Wait(300ms).has_value()) << client->Stderr();
            const auto lines = JsonLines(client->Stdout());
            if (lines.size() <= seen) continue;
            seen = lines.size();
            const auto& bar = lines.back();
            if (!folded && bar.value("active", false) && Active(bar, "ButtonFold")) {
                client->Write("click DialogGame/ActionBar/ButtonFold\n");
                folded = true;
            }
        }
        serverLog = server.Log();
        const size_t at = serverLog.find(back);
        ASSERT_NE(at, std::string::npos) << "the leave never happened\n" << serverLog;
        const std::string before = serverLog.substr(0, at);
        std::string last;
        for (std::sregex_iterator it(before.begin(), before.end(), paidLine), e; it != e; ++it)
            last = (*it)[1];
        std::smatch m;
        ASSERT_TRUE(std::regex_search(last, m, seatOne)) << last;
        lobbyMoney = std::stoll(m[1]);
        client->Write("until DialogRoom active 15\n"
                      "until DialogTopBar/Bar/PlayerSummary/LabelMoneyLobby text=" +
                      Grouped(lobbyMoney) + " 5\n");
    } else {
        client->Write("until DialogGame/Seats/ItemPlayer1/LabelMoney text=" + Grouped(serverMoney) + " 10\n");
    }
    client->Write("screenshot " + dir / "paid.png" +
                  "\n"
                  "state\n"
                  "quit\n");
    const auto status = client->WaitOrKill(time.Cap(30s));
    ASSERT_TRUE(status) << "client still running after the bound; stderr:\n" << client->Stderr();
    ASSERT_EQ(*status, 0) << client->Stderr();
    const auto lines = JsonLines(client->Stdout());
    ASSERT_FALSE(lines.empty());
    const auto& state = lines.back();
    ASSERT_TRUE(state.contains("GameManager")) << state.dump();
    EXPECT_EQ(state["GameManager"]["Money"].get<std::int64_t>(), lobbyMoney);
    if (const char* keep = std::getenv("HP_E2E_SCREENSHOTS"))
        fs::copy_file(dir / "paid.png", keep, fs::copy_options::overwrite_existing);
}

// Room 308 of class 3: stake 1,000, one bot (seat 3); the guest calls or checks (seed 5: checks).
const HandCase kThreeCard{"ThreeCard", "SetRoom3/ButtonRoomType3", 3,        308, 6, 5,
                          {},          Remain::NotOffered,         {"Check"}};

TEST(HandEndToEnd, APlayedHandLeavesTheClientWithTheServersMoney) {
    PlayOneHand(kThreeCard);
}

// After a hand the lobby's chip count is the server's, not the one it showed
// when the player sat down.
TEST(HandEndToEnd, LeavingTheTableShowsTheServersMoneyInTheLobby) {
    PlayOneHand(kThreeCard, /*leave*/ true);
}

class HandCases : public testing::TestWithParam<HandCase> {};

TEST_P(HandCases, TheClientEndsTheHandWithTheServersMoney) {
    PlayOneHand(GetParam());
}

// Room 608: two cards, stake 2,000, one bot (seat 3). Room 1102: the one-card game,
// stake 1,000, three bots (seats 0, 4 and 7); seed 6: the guest checks, a bot
// raises and the guest folds.
INSTANTIATE_TEST_SUITE_P(
    HandEndToEnd, HandCases,
    testing::Values(
        HandCase{"TwoCardRaise", "ButtonTab2Card", 6, 608, 6, 2, {Move::Raise}, Remain::Show, {"Raise"}},
        HandCase{"OneCardFold",
                 "ButtonTab1Card",
                 11,
                 1102,
                 4,
                 6,
                 {Move::Pass, Move::Fold},
                 Remain::NotOffered,
                 {"Check", "Fold"}}),
    [](const testing::TestParamInfo<HandCase>& info) { return std::string(info.param.Name); });

} // namespace
