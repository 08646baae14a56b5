// The real client, headless, plays one hand at a dealing development server: a
// guest sits in a three-card room beside one bot, answers each of its turns with
// Call or Check from the action bar, and after the payout the seat's money and
// the session's money are the server's figures.
#include "support/Process.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdlib>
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

constexpr auto kHandBound = 120s;

class HandTempDir {
  public:
    HandTempDir() {
        std::string tmpl = (fs::temp_directory_path() / "hp-hand-e2e-XXXXXX").string();
        mPath = mkdtemp(tmpl.data()) ? tmpl : "";
    }
    ~HandTempDir() {
        std::error_code ec;
        if (!mPath.empty()) fs::remove_all(mPath, ec);
    }
    std::string operator/(const std::string& name) const { return (fs::path(mPath) / name).string(); }

  private:
    std::string mPath;
};

std::string ReadAll(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string Quote(const std::string& text) {
    return "'" + std::regex_replace(text, std::regex("'"), "'\\''") + "'";
}

// "1234567" -> "1,234,567", the seat label's form.
std::string Grouped(std::int64_t value) {
    std::string digits = std::to_string(value < 0 ? -value : value);
    for (int i = static_cast<int>(digits.size()) - 3; i > 0; i -= 3)
        digits.insert(static_cast<std::size_t>(i), ",");
    return value < 0 ? "-" + digits : digits;
}

std::vector<nlohmann::json> JsonLines(const std::string& out) {
    std::vector<nlohmann::json> lines;
    std::istringstream in(out);
    for (std::string line; std::getline(in, line);) {
        auto j = nlohmann::json::parse(line, nullptr, false);
        if (!j.is_discarded()) lines.push_back(std::move(j));
    }
    return lines;
}

const nlohmann::json* Child(const nlohmann::json& node, const std::string& name) {
    if (!node.contains("children")) return nullptr;
    for (const auto& c : node["children"])
        if (c.value("name", "") == name) return &c;
    return nullptr;
}

// Room 308 of class 3: stake 1,000, one bot (seat 3); the guest takes seat 1. The list puts
// the busiest rooms first, so 308 is the seventh row.
const char* const kToSeat =
    "until DialogLogoGame active\n"
    "click DialogLogoGame/GoogleButton/ButtonLoginGuest\n"
    "until DialogLogoGame inactive 15\n"
    "click DialogTopBar/Bar/ButtonRoom\n"
    "until DialogRoom/PanelList/Content/GridRoom/ItemRoom active 15\n"
    "wait 1.2\n"
    "click DialogRoom/PanelList/SetRoom3/ButtonRoomType3\n"
    "wait 1.2\n"
    "until DialogRoom/PanelList/Content/GridRoom/ItemRoom[6]/BadgeID/LabelID text=308 15\n"
    "click DialogRoom/PanelList/Content/GridRoom/ItemRoom[6]\n"
    "click DialogRoom/PanelList/Content/GridRoom/ItemRoom[6]\n"
    "until DialogGame active 15\n"
    "until DialogGame/Seats/ItemPlayer1/ButtonSit active 10\n"
    "click DialogGame/Seats/ItemPlayer1/ButtonSit\n"
    "until DialogGame/Seats/ItemPlayer1/ButtonSit inactive 10\n";

TEST(HandEndToEnd, APlayedHandLeavesTheClientWithTheServersMoney) {
    ASSERT_TRUE(fs::exists(HP_CLIENT_BIN)) << HP_CLIENT_BIN;
    ASSERT_TRUE(fs::exists(HP_DEVSERVER_BIN)) << HP_DEVSERVER_BIN;
    HandTempDir dir;
    const std::string log = dir / "devserver.log";
    const std::string ports = dir / "ports";
    Process::Options serverOptions;
    serverOptions.KeepStdinOpen = true;
    serverOptions.Capture = false;
    auto server =
        Process::Spawn({"/bin/sh", "-c",
                        "exec " + Quote(HP_DEVSERVER_BIN) + " --port 0 --ports-file " + Quote(ports) +
                            " --deal --seed 5 --think 0.1 --hand-pause 1 >/dev/null 2>" + Quote(log)},
                       serverOptions);
    ASSERT_TRUE(server);
    const auto port = TestSupport::WaitForLine(ports, "first ", 10s);
    ASSERT_TRUE(port);

    Process::Options clientOptions;
    clientOptions.KeepStdinOpen = true;
    auto client = Process::Spawn(
        {HP_CLIENT_BIN, "--headless", "--server", "127.0.0.1:" + *port, "--script", "-"}, clientOptions);
    ASSERT_TRUE(client);
    client->Write(kToSeat);

    // Look at the action bar a few times a second and answer each turn; the hand is
    // over when the server has paid.
    const std::regex paidLine(R"(pays (ROOMGIVEMONEYTOWINNER#[^\s]*))");
    std::smatch paid;
    std::string serverLog;
    // Each dump prints one line, the n-th line answering the n-th dump. After a click
    // only dumps asked for after it count, so a turn is never answered twice.
    std::size_t dumps = 0;
    std::size_t firstFresh = 0;
    int answered = 0;
    const auto end = std::chrono::steady_clock::now() + kHandBound;
    while (std::chrono::steady_clock::now() < end) {
        serverLog = ReadAll(log);
        if (std::regex_search(serverLog, paid, paidLine)) break;
        client->Write("dump DialogGame/ActionBar\n");
        ++dumps;
        ASSERT_FALSE(client->Wait(300ms).has_value()) << client->Stderr();
        const auto lines = JsonLines(client->Stdout());
        for (std::size_t i = firstFresh; i < lines.size(); ++i) {
            const auto& bar = lines[i];
            if (bar.value("name", "") != "ActionBar" || !bar.value("active", false)) continue;
            const char* press = nullptr;
            for (const char* button : {"ButtonCall", "ButtonCheck"}) {
                const auto* b = Child(bar, button);
                if (b != nullptr && b->value("active", false)) press = button;
            }
            if (press == nullptr) continue;
            client->Write(std::string("click DialogGame/ActionBar/") + press + "\n");
            ++answered;
            firstFresh = dumps;
            break;
        }
        firstFresh = std::max(firstFresh, std::min(lines.size(), dumps));
    }
    ASSERT_FALSE(paid.empty()) << "no payout within the bound\n" << serverLog;
    EXPECT_GE(answered, 1) << "the player never had a turn";
    EXPECT_NE(serverLog.find("ROOMTURNACTION#308#3#1#"), std::string::npos) << "the client's own request";

    // The server's figures for seat 1, from its payout line.
    const std::string payout = paid[1];
    const std::regex seatOne(R"(#1&(\d+)#)");
    std::smatch money;
    ASSERT_TRUE(std::regex_search(payout, money, seatOne)) << payout;
    const std::int64_t serverMoney = std::stoll(money[1]);

    client->Write("until DialogGame/Seats/ItemPlayer1/LabelMoney text=" + Grouped(serverMoney) +
                  " 10\n"
                  "screenshot " +
                  dir / "paid.png" +
                  "\n"
                  "state\n"
                  "quit\n");
    ASSERT_EQ(client->WaitOrKill(30s), 0) << client->Stderr();
    const auto lines = JsonLines(client->Stdout());
    ASSERT_FALSE(lines.empty());
    const auto& state = lines.back();
    ASSERT_TRUE(state.contains("GameManager")) << state.dump();
    EXPECT_EQ(state["GameManager"]["Money"].get<std::int64_t>(), serverMoney);
    if (const char* keep = std::getenv("HP_E2E_SCREENSHOTS"))
        fs::copy_file(dir / "paid.png", keep, fs::copy_options::overwrite_existing);
}

} // namespace
