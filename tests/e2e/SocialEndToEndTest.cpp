// Two real clients, headless, at one table of the development server: a
// signed-in player and a guest. A line typed by one shows as a bubble and in
// the history of both, a forbidden word arriving as "-0-"; an emotion, a
// sticker and a gift from one are drawn by both.
#include "support/Process.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <filesystem>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {
namespace fs = std::filesystem;
using namespace std::chrono_literals;
using TestSupport::Process;
using TestSupport::Quote;
using TestSupport::ReadAll;

constexpr int kRoom = 301; // class 3, no bots
const char* const kGrid = "DialogRoom/PanelList/Content/GridRoom";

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

// One headless client fed its script line by line on standard input, with a
// data folder of its own (its own device, so its own guest).
class Client {
  public:
    Client(const TestSupport::TempDir& dir, const std::string& name, const std::string& server,
           const std::string& graph) {
        const std::string data = dir / ("data-" + name);
        fs::create_directories(data);
        std::string command = "HARLOWPINE_DATA_DIR=" + Quote(data) + " exec " + Quote(HP_CLIENT_BIN) +
                              " --headless --server " + server + " --script -";
        if (!graph.empty()) command += " --graph " + graph;
        Process::Options options;
        options.KeepStdinOpen = true;
        mProcess = Process::Spawn({"/bin/sh", "-c", command}, options);
    }
    explicit operator bool() const { return mProcess != nullptr; }
    void Say(const std::string& lines) { mProcess->Write(lines); }
    // Runs `lines`, then prints the state; true once that state arrived (every
    // line before it succeeded) within the bound.
    bool Done(const std::string& lines, std::chrono::seconds bound = 30s) {
        const size_t before = JsonLines(mProcess->Stdout()).size();
        Say(lines + "state\n");
        const auto end = std::chrono::steady_clock::now() + bound;
        while (std::chrono::steady_clock::now() < end) {
            if (mProcess->Wait(100ms).has_value()) return false; // a failed line ends the script
            const auto json = JsonLines(mProcess->Stdout());
            if (json.size() > before && json.back().contains("GameManager")) {
                State = json.back();
                return true;
            }
        }
        return false;
    }
    // The place of the room's row in the room list.
    int RowOf(int room) {
        for (int attempt = 0; attempt < 50; ++attempt) {
            const size_t before = JsonLines(mProcess->Stdout()).size();
            Say(std::string("dump ") + kGrid + "\n");
            for (int i = 0; i < 20 && JsonLines(mProcess->Stdout()).size() <= before; ++i)
                mProcess->Wait(50ms);
            const auto json = JsonLines(mProcess->Stdout());
            if (json.size() <= before) continue;
            int row = 0;
            for (const auto& c : json.back().value("children", nlohmann::json::array())) {
                if (c.value("name", "") != "ItemRoom") continue;
                const auto* badge = Child(c, "BadgeID");
                const auto* id = badge ? Child(*badge, "LabelID") : nullptr;
                if (id && id->value("text", "") == std::to_string(room)) return row;
                ++row;
            }
            std::this_thread::sleep_for(200ms);
        }
        return -1;
    }
    std::string Stderr() const { return mProcess->Stderr(); }
    std::optional<int> Quit() {
        Say("quit\n");
        return mProcess->WaitOrKill(20s);
    }

    nlohmann::json State;

  private:
    std::unique_ptr<Process> mProcess;
};

std::string Row(int row) {
    return std::string(kGrid) + "/ItemRoom[" + std::to_string(row) + "]";
}

// From the signed-in lobby to `seat` of the room.
bool TakeSeat(Client& c, int seat) {
    if (!c.Done("click DialogTopBar/Bar/ButtonRoom\n"
                "until " +
                std::string(kGrid) +
                "/ItemRoom active 15\n"
                "wait 1.2\n"
                "click DialogRoom/PanelList/SetRoom3/ButtonRoomType3\n"
                "wait 1.2\n"))
        return false;
    const int row = c.RowOf(kRoom);
    if (row < 0) return false;
    const std::string sit = "DialogGame/Seats/ItemPlayer" + std::to_string(seat) + "/ButtonSit";
    return c.Done("click " + Row(row) + "\nclick " + Row(row) +
                  "\n"
                  "until DialogGame active 15\n"
                  "until " +
                  sit + " active 10\nclick " + sit + "\nuntil " + sit + " inactive 10\nwait 1\n");
}

} // namespace

TEST(SocialEndToEnd, TwoPlayersAtOneTableSeeEachOthersChatAndGestures) {
    ASSERT_TRUE(fs::exists(HP_CLIENT_BIN)) << HP_CLIENT_BIN;
    ASSERT_TRUE(fs::exists(HP_DEVSERVER_BIN)) << HP_DEVSERVER_BIN;
    TestSupport::TempDir dir("hp-social-e2e");
    const std::string log = dir / "devserver.log", ports = dir / "ports";
    Process::Options serverOptions;
    serverOptions.KeepStdinOpen = true;
    serverOptions.Capture = false;
    auto server = Process::Spawn({"/bin/sh", "-c",
                                  "exec " + Quote(HP_DEVSERVER_BIN) + " --port 0 --ports-file " +
                                      Quote(ports) + " --quiet-bots >/dev/null 2>" + Quote(log)},
                                 serverOptions);
    ASSERT_TRUE(server);
    const auto first = TestSupport::WaitForLine(ports, "first ", 10s);
    const auto http = TestSupport::WaitForLine(ports, "http ", 10s);
    ASSERT_TRUE(first && http);
    const std::string address = "127.0.0.1:" + *first;

    // The guest sits at seat 5; the signed-in player (who can open another
    // player's panel, where gifts are picked) at seat 1.
    Client guest(dir, "guest", address, "");
    ASSERT_TRUE(guest);
    ASSERT_TRUE(guest.Done("until DialogLogoGame active\n"
                           "click DialogLogoGame/GoogleButton/ButtonLoginGuest\n"
                           "until DialogLogoGame inactive 15\n"))
        << guest.Stderr();
    ASSERT_TRUE(TakeSeat(guest, 5)) << guest.Stderr();
    Client player(dir, "player", address, "http://127.0.0.1:" + *http);
    ASSERT_TRUE(player);
    ASSERT_TRUE(player.Done("until DialogLogoGame active\n"
                            "click DialogLogoGame/GoogleButton/ButtonLoginFacebook\n"
                            "until FacebookLoginDialog active 10\n"
                            "click FacebookLoginDialog/Box/ButtonContinue\n"
                            "until DialogLogoGame inactive 15\n"))
        << player.Stderr();
    ASSERT_TRUE(TakeSeat(player, 1)) << player.Stderr();
    EXPECT_EQ(player.State["GameManager"]["MyPlayerID"], 1);
    ASSERT_TRUE(guest.Done("until DialogGame/Seats/ItemPlayer1/Picture active 10\n")) << guest.Stderr();
    EXPECT_EQ(guest.State["GameManager"]["MyPlayerID"], 5);

    // A line with a forbidden word: the bubble beside seat 1 and the history
    // read "-0-" on both screens.
    const std::string bubble = "DialogGame/Seats/ItemPlayer1/ItemChat/Label";
    const std::string line = "สวัสดี -0-";
    guest.Say("until " + bubble + " text=" + line + " 15\n");
    ASSERT_TRUE(player.Done("type DialogGame/InputChat สวัสดี ควาย\nkey enter\n"
                            "until " +
                            bubble + " text=" + line + " 10\n"))
        << player.Stderr();
    for (Client* c : {&player, &guest}) {
        ASSERT_TRUE(c->Done("until DialogGame/ButtonChatOpen/NotiChat active 10\n"
                            "click DialogGame/ButtonChatOpen\n"
                            "until DialogGame/PanelChat/ContentMsg/MsgLabel0 text=" +
                            line +
                            " 10\n"
                            "until DialogGame/PanelChat/ContentMsg/NameLabel0 text=Somchai De 5\n"
                            "click DialogGame/PanelChat/ButtonHideChat\n"))
            << c->Stderr();
    }

    // An emotion, a sticker and a gift to the guest: both draw each one.
    const std::pair<const char*, std::string> gestures[] = {
        {"ItemEmotion", "click DialogGame/EmoButton\nclick DialogGame/PanelEmotion/ButtonIconEmotion[2]\n"},
        {"ItemTicker", "click DialogGame/TickerButton\nclick DialogGame/PanelTicker/ButtonTicker[4]\n"},
        {"ItemGift", "click DialogGame/Seats/ItemPlayer5/Picture\nuntil PanelPlayerInfo active 5\n"
                     "click PanelPlayerInfo/Box/GiftRow/ButtonItem[0]\n"},
    };
    for (const auto& [item, pick] : gestures) {
        const std::string drawn = "until DialogGame/DeckParent/" + std::string(item) + " active 10\n";
        guest.Say(drawn);
        ASSERT_TRUE(player.Done(pick + drawn)) << item << "\n" << player.Stderr();
        ASSERT_TRUE(guest.Done("")) << item << "\n" << guest.Stderr();
        // The sticker's wait runs from the last sticker; the next gesture waits it out.
        player.Say("wait 3.2\n");
    }

    const std::string serverLog = ReadAll(log);
    EXPECT_NE(serverLog.find("<- CHAT#301#3#1#สวัสดี -0-#0#"), std::string::npos) << serverLog;
    EXPECT_NE(serverLog.find("<- GIFT#301#3#"), std::string::npos) << serverLog;
    EXPECT_EQ(serverLog.find("dropped"), std::string::npos) << serverLog;
    EXPECT_EQ(player.Quit(), 0) << player.Stderr();
    EXPECT_EQ(guest.Quit(), 0) << guest.Stderr();
}
