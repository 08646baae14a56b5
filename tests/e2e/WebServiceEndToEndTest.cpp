// The real client, headless, signed in with the Facebook stand-in, against the
// development server's web service: both ranking tabs, a bonus code credited
// once, and the link's goodbye when the lobby closes.
#include "support/Deadline.h"
#include "support/DevServerChild.h"
#include "support/Process.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <thread>

namespace {
namespace fs = std::filesystem;
using namespace std::chrono_literals;
using TestSupport::DevServerChild;
using TestSupport::Process;

// Upper limit on a client run. It is passed through mTime.Cap, so time already spent on earlier
// waits counts as well.
constexpr auto kClientBound = 60s;

// Keeps each line that parses as JSON, in order of output, and drops the rest. The tests rely on
// one line for each dump or state command and look results up by position, so adding such a
// command to a script shifts the indexes.
std::vector<nlohmann::json> JsonLines(const std::string& out) {
    std::vector<nlohmann::json> lines;
    std::istringstream in(out);
    for (std::string line; std::getline(in, line);) {
        auto j = nlohmann::json::parse(line, nullptr, false);
        if (!j.is_discarded()) lines.push_back(std::move(j));
    }
    return lines;
}

// The first node named `name` under a dump, depth first.
const nlohmann::json* Named(const nlohmann::json& node, const std::string& name) {
    // The node itself is tested before its children, so a dump whose root has the name returns
    // that root. The pointer leads into the caller's document and is valid only as long as that
    // document lives unchanged.
    if (node.value("name", "") == name) return &node;
    if (node.contains("children"))
        for (const auto& child : node["children"])
            if (const auto* found = Named(child, name)) return found;
    return nullptr;
}

std::string TextOf(const nlohmann::json& node, const std::string& name) {
    const auto* found = Named(node, name);
    return found ? found->value("text", "(no text)") : "(missing)";
}

// Looks at direct children only and keeps their order, so index 0 is the first row of the list.
// Children with another tag are passed over, and a grid without children gives an empty vector.
// The pointers lead into the grid's own document.
std::vector<const nlohmann::json*> Rows(const nlohmann::json& grid) {
    std::vector<const nlohmann::json*> rows;
    if (grid.contains("children"))
        for (const auto& child : grid["children"])
            if (child.value("tag", "") == "ItemRank") rows.push_back(&child);
    return rows;
}

// Each test gets a fresh server that knows one bonus code, GOLD, worth 25,000 chips. Waiting for
// the server, its log and the client all draw on the same mTime, so that several slow steps cannot
// each use their full limit.
class WebServiceEndToEnd : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(fs::exists(HP_CLIENT_BIN)) << HP_CLIENT_BIN;
        mServer = std::make_unique<DevServerChild>(std::vector<std::string>{"--bonus", "GOLD=25000"},
                                                   mTime.Cap(DevServerChild::DefaultReadyBound));
        ASSERT_TRUE(mServer->Ready()) << mServer->Error();
        ASSERT_GT(mServer->Port("web"), 0);
    }
    std::string ServerLog() const { return mServer->Log(); }
    std::unique_ptr<Process> RunClient(const std::string& script) {
        const std::string path = mDir / "web.script";
        // The temporary stream closes the file at the end of the statement, before the client is
        // started with its path.
        std::ofstream(path) << script;
        return Process::Spawn({HP_CLIENT_BIN, "--headless", "--server", mServer->Address(), "--graph",
                               "http://127.0.0.1:" + std::to_string(mServer->Port("http")), "--web",
                               "127.0.0.1:" + std::to_string(mServer->Port("web")), "--script", path});
    }
    static std::string Tail(const std::string& text) {
        return text.substr(text.size() > 4000 ? text.size() - 4000 : 0);
    }

    TestSupport::TempDir mDir{"hp-web-e2e"};
    // The whole test's waits, with room left for the tear-down.
    TestSupport::Deadline mTime{95s};
    std::unique_ptr<DevServerChild> mServer;
};

const char* const kSignIn = "until DialogLogoGame active 15\n"
                            "click DialogLogoGame/GoogleButton/ButtonLoginFacebook\n"
                            "until FacebookLoginDialog active 10\n"
                            "click FacebookLoginDialog/Box/ButtonContinue\n"
                            "until DialogTopBar active 15\n";

// Types a code into the top bar's bonus entry and sends it.
std::string Redeem(const std::string& code) {
    // Returns script text instead of acting, so several redemptions can be strung together in one
    // client run. Each call opens the entry again through BonusButton.
    const std::string input = "DialogTopBar/PanelInputBonus/Box/InputBonus";
    return "click DialogTopBar/Bar/BonusButton\n"
           "click " +
           input + "\nkey backspace\ntype " + input + " " + code +
           "\n"
           "click DialogTopBar/PanelInputBonus/Box/ButtonBonusEnter\n";
}

TEST_F(WebServiceEndToEnd, ASignedInPlayerSeesBothRankingTabsFilled) {
    const std::string grid = "DialogRanking/Box/Content/GridRoom";
    // Three dumps give three JSON lines: the lobby strip, the first ranking tab and the money tab.
    // After the switch to ButtonTopMoney the short wait comes before the until, because rows still
    // standing from the first tab would satisfy it at once.
    auto client = RunClient(std::string(kSignIn) +
                            "wait 4\n"
                            "dump DialogTopBar/PanelRankLobby\n"
                            "click DialogTopBar/Bar/ButtonRanking\n"
                            "until " +
                            grid +
                            "/ItemRank active 15\n"
                            "wait 1.5\n"
                            "dump " +
                            grid +
                            "\n"
                            "click DialogRanking/Box/ButtonTopMoney\n"
                            "wait 0.2\n"
                            "until " +
                            grid +
                            "/ItemRank active 15\n"
                            "wait 1.5\n"
                            "dump " +
                            grid + "\nquit\n");
    ASSERT_TRUE(client);
    // The player climbs to the top of the level list once signed in.
    ASSERT_TRUE(mServer->WaitForLog("<- LOGIN#10001234#", mTime.Cap(30s))) << ServerLog();
    ASSERT_TRUE(mServer->Control("level 10001234 999"));
    const auto status = client->WaitOrKill(mTime.Cap(kClientBound));
    ASSERT_TRUE(status) << client->Stderr();
    ASSERT_EQ(*status, 0) << Tail(client->Stderr());
    const auto lines = JsonLines(client->Stdout());
    // Fatal, because lines[0] to lines[2] are used below.
    ASSERT_EQ(lines.size(), 3u);

    // The lobby strip: the three richest, their chips scaled.
    for (const char* entry : {"ItemRankLobby1", "ItemRankLobby2", "ItemRankLobby3"}) {
        const auto* e = Named(lines[0], entry);
        ASSERT_NE(e, nullptr) << entry;
        EXPECT_NE(TextOf(*e, "LabelMoney"), "") << entry;
        EXPECT_NE(TextOf(*e, "LabelName"), "-") << entry;
    }

    const auto level = Rows(lines[1]);
    // Fatal for the same reason: the rows are indexed next. Level 999 must put the player in row
    // 0.
    ASSERT_EQ(level.size(), 30u);
    EXPECT_EQ(TextOf(*level[0], "LabelNumber"), "1");
    EXPECT_NE(TextOf(*level[0], "LabelName").find("Somchai Dev"), std::string::npos)
        << "the player, level 999";
    // The starting balance, untouched: the level command must not change the chips.
    EXPECT_EQ(TextOf(*level[0], "LabelMoney"), "Chip : 50,000");

    const auto chips = Rows(lines[2]);
    // Rows of the second tab added below those of the first would make 60 here instead of 30.
    ASSERT_EQ(chips.size(), 30u) << "one list, not the level one under it";
    EXPECT_EQ(TextOf(*chips[29], "LabelNumber"), "30");
    EXPECT_EQ(TextOf(*chips[0], "LabelName").find("Somchai Dev"), std::string::npos)
        << "50,000 chips is no top 30";
    // rfind with position 0 can match only at the very start, so this tests for a prefix without
    // fixing the amount.
    EXPECT_EQ(TextOf(*chips[0], "LabelMoney").rfind("Chip : ", 0), 0u);
    const std::string log = ServerLog();
    for (const char* request : {"[web] <- OPENBONUS#", "[web] <- TOPMONEY#", "[web] <- TOPLEVEL#"})
        EXPECT_NE(log.find(request), std::string::npos) << request;
}

// Three redemptions meet the three answers: GOLD is paid, GOLD again is READY with 0, and TIN is
// NO with 0. The final balance is 50,000 + 25,000 = 75,000; a second credit would show as 100,000.
// Each dialog must be inactive again before the next code is typed.
TEST_F(WebServiceEndToEnd, ABonusCodeIsCreditedOnceAndTheChipsArrive) {
    auto client =
        RunClient(std::string(kSignIn) + "wait 3.5\n" + Redeem("GOLD") +
                  "until DialogFreeBonus active 15\n"
                  "dump DialogFreeBonus/Box/LabelChip\n"
                  "until DialogFreeBonus inactive 10\n" +
                  Redeem("GOLD") +
                  "until DialogFreeBonusReady active 15\n"
                  "until DialogFreeBonusReady inactive 10\n" +
                  Redeem("TIN") +
                  "until DialogFreeBonusNo active 15\n"
                  "until DialogFreeBonusNo inactive 10\n"
                  // The room list signs in on a game server: its player information carries the credit.
                  "click DialogTopBar/Bar/ButtonRoom\n"
                  "until DialogTopBar/Bar/PlayerSummary/LabelMoneyLobby text=75,000 15\n"
                  "until DialogRoom/PanelList/Content/GridRoom/ItemRoom active 15\n"
                  // Joining a room closes the lobby and with it the web-service link.
                  "click DialogRoom/PanelList/Content/GridRoom/ItemRoom[2]\n"
                  "click DialogRoom/PanelList/Content/GridRoom/ItemRoom[2]\n"
                  "until DialogGame active 15\n"
                  "wait 1\n"
                  "state\n"
                  "quit\n");
    ASSERT_TRUE(client);
    const auto status = client->WaitOrKill(mTime.Cap(kClientBound));
    ASSERT_TRUE(status) << client->Stderr();
    ASSERT_EQ(*status, 0) << Tail(client->Stderr());
    const auto lines = JsonLines(client->Stdout());
    // One line from the dump of LabelChip and one from state, in that order.
    ASSERT_EQ(lines.size(), 2u);
    // The label is the root of its own dump, so its text is read directly without a search by
    // name.
    EXPECT_EQ(lines[0].value("text", ""), "25,000");
    EXPECT_EQ(lines[1]["GameManager"]["Money"], 75000);
    EXPECT_FALSE(lines[1]["WebService"]["IsConnect"].get<bool>());

    const std::string log = ServerLog();
    EXPECT_NE(log.find("-> WEBSERVICE-BONUS#10001234#OK#25000#"), std::string::npos) << log;
    EXPECT_NE(log.find("-> WEBSERVICE-BONUS#10001234#READY#0#"), std::string::npos);
    EXPECT_NE(log.find("-> WEBSERVICE-BONUS#10001234#NO#0#"), std::string::npos);
    // The close frame reached the service before the connection went.
    const std::regex goodbye(R"(\[web\] client \d+ closed the connection)");
    // The server is a separate process and may log the close after the client has exited, so the
    // log is read again every 50 ms for at most 5 s. The steady clock keeps changes to the system
    // time from stretching or cutting the wait.
    const auto end = std::chrono::steady_clock::now() + mTime.Cap(5s);
    while (!std::regex_search(ServerLog(), goodbye) && std::chrono::steady_clock::now() < end)
        std::this_thread::sleep_for(50ms);
    // Reads the log once more, so a line written during the last sleep still counts.
    EXPECT_TRUE(std::regex_search(ServerLog(), goodbye)) << ServerLog();
}

} // namespace
