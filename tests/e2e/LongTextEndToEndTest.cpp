// The real client, headless with its text drawn, against a development server
// that gives every drawn word 100,000 letters: the bots' and the player's
// names (seats, the lobby's ranking strip, the ranking rows, the winner's
// banner), chat lines and their senders' names from a seat and from outside
// the table, in Latin letters, words and Thai. Throughout, the driver's `state`
// must answer within a bound far below the freeze such texts once caused
// (20-45 s) and far above a loaded machine's noise. How long a frame takes
// meanwhile is the benchmark's figure (bench/LongText.cpp), not this test's.
#include "support/Deadline.h"
#include "support/DevServerChild.h"
#include "support/Process.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

namespace {
namespace fs = std::filesystem;
using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;
using TestSupport::DevServerChild;
using TestSupport::Process;

// Each `state` must come back within this.
constexpr auto kStateBound = 2000ms;
constexpr size_t kHostileLetters = 100000;

std::vector<std::string> JsonLinesSoFar(const std::string& out) {
    std::vector<std::string> lines;
    std::istringstream in(out.substr(0, out.rfind('\n') + 1));
    for (std::string line; std::getline(in, line);)
        if (!line.empty() && line[0] == '{') lines.push_back(line);
    return lines;
}

std::string OutputEnd(const std::string& text) {
    return text.size() > 4000 ? text.substr(text.size() - 4000) : text;
}

std::string Repeated(const std::string& unit, size_t times) {
    std::string s;
    s.reserve(unit.size() * times);
    for (size_t i = 0; i < times; ++i)
        s += unit;
    return s;
}

// The three kinds of hostile text: one endless word, words, Thai.
const std::vector<std::string>& HostileTexts() {
    static const std::vector<std::string> texts = {
        std::string(kHostileLetters, 'W'), Repeated("spam ", kHostileLetters / 5),
        Repeated("\xE0\xB8\x81", kHostileLetters), // ko kai
    };
    return texts;
}

class LongTextEndToEnd : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(fs::exists(HP_CLIENT_BIN)) << HP_CLIENT_BIN;
        mServer = std::make_unique<DevServerChild>(
            std::vector<std::string>{"--deal", "--seed", "3", "--think", "0.1", "--hand-pause", "1"},
            mTime.Cap(DevServerChild::DefaultReadyBound));
        ASSERT_TRUE(mServer->Ready()) << mServer->Error();
    }
    void TearDown() override {
        if (mClient) {
            mClient->Write("quit\n");
            mClient->WaitOrKill(5s);
        }
        mServer.reset();
    }
    void StartClient() {
        Process::Options options;
        options.KeepStdinOpen = true;
        mClient =
            Process::Spawn({HP_CLIENT_BIN, "--headless", "--lang", "en", "--server", mServer->Address(),
                            "--graph", "http://127.0.0.1:" + std::to_string(mServer->Port("http")), "--web",
                            "127.0.0.1:" + std::to_string(mServer->Port("web")), "--script", "-"},
                           options);
        ASSERT_TRUE(mClient);
    }
    // Runs driver commands and returns the JSON the last one printed, or null
    // when none came within `bound`.
    nlohmann::json Run(const std::string& commands, std::chrono::milliseconds bound) {
        const size_t before = JsonLinesSoFar(mClient->Stdout()).size();
        if (!mClient->Write(commands)) return {};
        const bool answered = mClient->WaitForOutput(
            [&](const std::string& out, const std::string&) { return JsonLinesSoFar(out).size() > before; },
            mTime.Cap(bound));
        if (!answered) return {};
        return nlohmann::json::parse(JsonLinesSoFar(mClient->Stdout()).back(), nullptr, false);
    }
    // Asks for `state` again and again for `seconds`; each answer must come within the bound.
    // `before` runs ahead of each `state` (a key to press, say).
    void KeepsAnswering(const std::string& what, double seconds = 3, const std::string& before = {}) {
        const auto start = Clock::now();
        do {
            const auto asked = Clock::now();
            const auto state = Run(before + "state\n", kStateBound);
            const double took = std::chrono::duration<double>(Clock::now() - asked).count();
            mWorst = std::max(mWorst, took);
            ASSERT_TRUE(state.is_object()) << what << ": no state within 2 s\nclient:\n"
                                           << OutputEnd(mClient->Stderr());
            ASSERT_TRUE(state.contains("TcpWeb")) << what << ": " << state.dump().substr(0, 400);
            ASSERT_TRUE(state["TcpWeb"].value("IsConnect", false)) << what << ": the link went down";
        } while (std::chrono::duration<double>(Clock::now() - start).count() < seconds);
    }
    // Script lines, then the state: the lines ran when it answers.
    void Do(const std::string& what, const std::string& commands, std::chrono::seconds bound = 40s) {
        const auto state = Run(commands + "state\n", bound);
        ASSERT_TRUE(state.is_object()) << what << ": the script did not get through\nclient:\n"
                                       << OutputEnd(mClient->Stderr());
    }

    TestSupport::Deadline mTime{100s};
    std::unique_ptr<DevServerChild> mServer;
    std::unique_ptr<Process> mClient;
    double mWorst = 0;
};

TEST_F(LongTextEndToEnd, HundredThousandLetterFieldsInEveryDrawnWordNeverStopTheGame) {
    // Every bot, at every table and in the rankings, has a name of 100,000 letters.
    ASSERT_TRUE(mServer->Control("name * " + HostileTexts()[0]));
    StartClient();
    ASSERT_NO_FATAL_FAILURE(Do("sign-in", "until DialogLogoGame active 15\n"
                                          "click DialogLogoGame/GoogleButton/ButtonLoginFacebook\n"
                                          "until FacebookLoginDialog active 10\n"
                                          "click FacebookLoginDialog/Box/ButtonContinue\n"
                                          "until DialogTopBar active 15\n"));
    // The player's own name too, for the rankings and the next seat records.
    ASSERT_TRUE(mServer->WaitForLog("<- LOGIN#10001234#", mTime.Cap(20s)));
    ASSERT_TRUE(mServer->Control("name 10001234 " + HostileTexts()[2]));
    ASSERT_NO_FATAL_FAILURE(KeepsAnswering("the lobby's ranking strip", 2));

    const std::string grid = "DialogRanking/Box/Content/GridRoom";
    ASSERT_NO_FATAL_FAILURE(
        Do("rankings", "click DialogTopBar/Bar/ButtonRanking\nuntil " + grid + "/ItemRank active 15\n"));
    ASSERT_NO_FATAL_FAILURE(KeepsAnswering("the ranking rows", 2));
    ASSERT_NO_FATAL_FAILURE(Do("rankings closed", "key escape\nuntil DialogRanking inactive 10\n"));

    // Watching a dealing table of two bots: their seats, and the winner's banner of each hand.
    const std::string item = "DialogRoom/PanelList/Content/GridRoom/ItemRoom[5]";
    ASSERT_NO_FATAL_FAILURE(Do("table", "click DialogTopBar/Bar/ButtonRoom\n"
                                        "until DialogRoom/PanelList/Content/GridRoom/ItemRoom active 15\n"
                                        "wait 1.2\n"
                                        "click DialogRoom/PanelList/SetRoom3/ButtonRoomType3\n"
                                        "wait 1.2\n"
                                        "until " +
                                            item + "/BadgeID/LabelID text=305 15\nclick " + item +
                                            "\nclick " + item + "\nuntil DialogGame active 15\n"));
    ASSERT_NO_FATAL_FAILURE(KeepsAnswering("the seats' names", 2));
    // Chat lines from a bot's seat (a bubble and the history) and from outside the table.
    for (const auto& text : HostileTexts()) {
        ASSERT_TRUE(mServer->Control("send CHAT#2#" + text + "#" + text + "#"));
        ASSERT_TRUE(mServer->Control("send CHAT#-1#" + text + "#" + HostileTexts()[2] + "#"));
        ASSERT_NO_FATAL_FAILURE(KeepsAnswering("chat bubbles", 1));
    }
    ASSERT_NO_FATAL_FAILURE(
        Do("chat history", "click DialogGame/ButtonChatOpen\nuntil DialogGame/PanelChat active 5\n"));
    ASSERT_TRUE(mServer->Control("send CHAT#5#" + HostileTexts()[1] + "##"));
    ASSERT_NO_FATAL_FAILURE(KeepsAnswering("the chat history", 2));
    ASSERT_NO_FATAL_FAILURE(Do("history closed", "key escape\n"));
    // Seated (the player's record carries the long name too) for a hand to its
    // end, folding when asked, with the banner that names its winner.
    ASSERT_NO_FATAL_FAILURE(Do("seated", "until DialogGame/Seats/ItemPlayer1/ButtonSit active 10\n"
                                         "click DialogGame/Seats/ItemPlayer1/ButtonSit\n"
                                         "until DialogGame/Seats/ItemPlayer1/ButtonSit inactive 10\n"));
    const auto seated = Clock::now();
    while (mServer->Log().find("pays ROOMGIVEMONEYTOWINNER#") == std::string::npos) {
        ASSERT_LT(std::chrono::duration<double>(Clock::now() - seated).count(), 40) << "no hand ended";
        ASSERT_NO_FATAL_FAILURE(KeepsAnswering("a hand", 0.5, "key f1\n"));
    }
    ASSERT_NO_FATAL_FAILURE(KeepsAnswering("the winner's banner", 2));

    // The hostile texts were there to draw: the history holds pieces of them.
    const auto panel = Run("dump DialogGame/PanelChat\n", 10s);
    ASSERT_TRUE(panel.is_object());
    EXPECT_NE(panel.dump().find("spam"), std::string::npos) << "the history shows no hostile line";
    std::printf("worst state answer with 100,000-letter texts: %.3f s (bound 2 s)\n", mWorst);
}

} // namespace
