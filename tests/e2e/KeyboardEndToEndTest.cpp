// The real client, headless, plays a hand at a dealing development server with
// the keyboard alone: the guest raises by typing the amount into the raise pad
// and calls or checks with the digit keys, then opens the hand history, which
// lists the hand with the server's figures, and closes it with Escape.
#include "support/ClientOutput.h"
#include "support/Deadline.h"
#include "support/DevServerChild.h"
#include "support/Process.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <regex>
#include <string>

namespace {
using namespace std::chrono_literals;
using TestSupport::Child;
using TestSupport::JsonLines;
using TestSupport::Process;

// Baseline for the gain check at the end: the payout figure for the seat minus this amount is what
// the hand won or lost.
constexpr std::int64_t kGuestChips = 50'000; // the development server's default

// Commas go in from the right, so an insertion never shifts the positions still to come: 1234567
// gets one at index 4, then at index 1, giving "+1,234,567". Three digits or fewer get none, and
// zero carries no sign.
std::string SignedChips(std::int64_t value) {
    std::string digits = std::to_string(value < 0 ? -value : value);
    for (int i = static_cast<int>(digits.size()) - 3; i > 0; i -= 3)
        digits.insert(static_cast<std::size_t>(i), ",");
    return (value < 0 ? "-" : value > 0 ? "+" : "") + digits;
}

// A button missing from the dump, or one without an "active" field, counts as not shown.
bool BarShows(const nlohmann::json& bar, const char* name) {
    const auto* b = Child(bar, name);
    return b != nullptr && b->value("active", false);
}

// The first node called `name` in a dumped subtree, or null.
const nlohmann::json* FirstNamed(const nlohmann::json& node, const std::string& name) {
    // Depth first, the node itself before its children. The result points into the caller's JSON,
    // so that document must outlive it.
    if (node.value("name", "") == name) return &node;
    if (!node.contains("children")) return nullptr;
    for (const auto& child : node["children"])
        if (const auto* found = FirstNamed(child, name)) return found;
    return nullptr;
}

TEST(KeyboardEndToEnd, AHandPlayedWithTheKeysAloneIsInTheHandHistory) {
    ASSERT_TRUE(std::filesystem::exists(HP_CLIENT_BIN)) << HP_CLIENT_BIN;
    // One budget for the whole test: the server start, the hand and the client's exit all take
    // their bounds through it.
    const TestSupport::Deadline time(95s);
    TestSupport::DevServerChild server({"--deal", "--seed", "5", "--think", "0.1", "--hand-pause", "1"},
                                       time.Cap(TestSupport::DevServerChild::DefaultReadyBound));
    ASSERT_TRUE(server.Ready()) << server.Error();

    Process::Options options;
    // The script is read from stdin and written piece by piece as the hand develops, so the pipe
    // has to stay open after the first write.
    options.KeepStdinOpen = true;
    auto client =
        Process::Spawn({HP_CLIENT_BIN, "--headless", "--server", server.Address(), "--script", "-"}, options);
    ASSERT_TRUE(client) << HP_CLIENT_BIN;
    // Room 308 of class 3 (stake 1,000, one bot), the sixth row of its list; seat 1.
    const std::string row = "DialogRoom/PanelList/Content/GridRoom/ItemRoom[6]";
    // The row must show room 308 before it is clicked, so a different list order stops the script
    // there instead of seating the guest elsewhere.
    client->Write("until DialogLogoGame active\n"
                  "click DialogLogoGame/GoogleButton/ButtonLoginGuest\n"
                  "until DialogLogoGame inactive 15\n"
                  "click DialogTopBar/Bar/ButtonRoom\n"
                  "until DialogRoom/PanelList/Content/GridRoom/ItemRoom active 15\n"
                  "wait 1.2\n"
                  "click DialogRoom/PanelList/SetRoom3/ButtonRoomType3\n"
                  "wait 1.2\n"
                  "until " +
                  row + "/BadgeID/LabelID text=308 15\nclick " + row + "\nclick " + row +
                  "\n"
                  "until DialogGame active 15\n"
                  "until DialogGame/Seats/ItemPlayer1/ButtonSit active 10\n"
                  "click DialogGame/Seats/ItemPlayer1/ButtonSit\n"
                  "until DialogGame/Seats/ItemPlayer1/ButtonSit inactive 10\n");

    // Each turn is answered from the keyboard: the first raises 1,000 through the pad,
    // the others call or check.
    const std::string at = "DialogGame/ActionBar/";
    const std::regex paidLine(R"(pays (ROOMGIVEMONEYTOWINNER#[^\s]*))");
    // Holds iterators into serverLog, so the log must not be reassigned once a match is found; the
    // loop breaks before its next refresh.
    std::smatch paid;
    std::string serverLog;
    std::size_t dumps = 0, firstFresh = 0, turns = 0;
    const auto end = std::chrono::steady_clock::now() + time.Cap(60s);
    while (std::chrono::steady_clock::now() < end) {
        serverLog = server.Log();
        if (std::regex_search(serverLog, paid, paidLine)) break;
        client->Write("dump DialogGame/ActionBar\n");
        ++dumps;
        // Paces the polling and also notices a client that has exited early.
        ASSERT_FALSE(client->Wait(300ms).has_value()) << "the client ended during the hand\n"
                                                      << client->Stderr();
        const auto lines = JsonLines(client->Stdout());
        for (std::size_t i = firstFresh; i < lines.size(); ++i) {
            const auto& bar = lines[i];
            if (bar.value("name", "") != "ActionBar" || !bar.value("active", false)) continue;
            std::string keys;
            // The show-or-hide choice is tested first and answered with space; it counts in
            // `turns` like any other answer. Each key sequence ends by waiting for its button to
            // go inactive, which holds back the next dump until the answer has taken effect.
            if (BarShows(bar, "ButtonOpen"))
                keys = "key space\nuntil " + at + "ButtonOpen inactive 5\n";
            else if (!BarShows(bar, "ButtonFold"))
                continue;
            else if (turns == 0 && BarShows(bar, "ButtonRaise"))
                keys = "key f3\nuntil " + at + "PanelNumber active 5\nkey 1\nkey 0\nkey 0\nkey 0\nuntil " +
                       at + "PanelNumber/Amount/LabelNumber text=1,000 5\nkey enter\nuntil " + at +
                       "ButtonRaise inactive 5\n";
            else
                keys = "key 2\nuntil " + at + "ButtonFold inactive 5\n";
            client->Write(keys);
            ++turns;
            // Dumps already requested may still describe the bar just answered. With 4 requested
            // and 3 printed, index 3 is stale and index 4, the next request, is the first to
            // trust.
            firstFresh = dumps;
            break;
        }
        // Skips lines already examined without moving back before the fresh point: in that example
        // min gives 3 and max keeps 4.
        firstFresh = std::max(firstFresh, std::min(lines.size(), dumps));
    }
    // A failed search leaves the match empty, so this is how a timeout shows.
    ASSERT_FALSE(paid.empty()) << "no payout within the bound\n" << serverLog;
    ASSERT_GE(turns, 1u) << "the player never had a turn";
    EXPECT_NE(serverLog.find("<- ROOMTURNACTION#308#3#1#Raise#"), std::string::npos) << serverLog;
    EXPECT_EQ(serverLog.find("refused"), std::string::npos) << serverLog;

    // A named copy, because `money` keeps iterators into the string it searched.
    const std::string payout = paid[1];
    std::smatch money;
    ASSERT_TRUE(std::regex_search(payout, money, std::regex(R"(#1&(\d+)#)"))) << payout;
    // SignedChips puts a plus before a positive figure and the seat label has none, so the script
    // below drops the first character: 51000 becomes "+51,000", then "51,000".
    const std::int64_t serverMoney = std::stoll(money[1]);

    // The history lists the hand with what it won or lost; Escape closes it.
    client->Write("until DialogGame/Seats/ItemPlayer1/LabelMoney text=" +
                  SignedChips(serverMoney).substr(serverMoney > 0 ? 1 : 0) +
                  " 10\n"
                  "click DialogGame/ButtonHistory\n"
                  "until DialogGame/PanelHistory active 5\n"
                  "dump DialogGame/PanelHistory/Box/List\n"
                  "key escape\n"
                  "until DialogGame/PanelHistory inactive 5\n"
                  "quit\n");
    const auto status = client->WaitOrKill(time.Cap(30s));
    ASSERT_TRUE(status) << "client still running after the bound; stderr:\n" << client->Stderr();
    ASSERT_EQ(*status, 0) << client->Stderr();
    const auto lines = JsonLines(client->Stdout());
    ASSERT_FALSE(lines.empty());
    // The history list is the last dump requested, so its line is expected last; the name check
    // catches a leftover action bar line.
    const auto& list = lines.back();
    ASSERT_EQ(list.value("name", ""), "List") << list.dump();
    const auto* hand = FirstNamed(list, "Hand0");
    ASSERT_NE(hand, nullptr) << list.dump();
    EXPECT_EQ(FirstNamed(list, "Hand1"), nullptr) << "one hand was played";
    const auto* gain = FirstNamed(*hand, "LabelGain");
    ASSERT_NE(gain, nullptr) << hand->dump();
    // A payout figure of 51,000 must read "+1,000", one of 49,000 "-1,000", and an unchanged stack
    // "0".
    EXPECT_EQ(gain->value("text", ""), SignedChips(serverMoney - kGuestChips)) << hand->dump();
}

} // namespace
