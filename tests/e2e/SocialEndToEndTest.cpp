// Two real clients, headless, at one table of the development server: a
// signed-in player and a guest. A line typed by one shows as a bubble and in
// the history of both, a forbidden word arriving as "-0-"; an emotion, a
// sticker and a gift from one are drawn by both.
#include "support/Deadline.h"
#include "support/DevServerChild.h"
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
           const std::string& graph, const TestSupport::Deadline& time)
        : mTime(time) {
        const std::string data = dir / ("data-" + name);
        fs::create_directories(data);
        std::vector<std::string> argv = {"/usr/bin/env", "HARLOWPINE_DATA_DIR=" + data,
                                         HP_CLIENT_BIN,  "--headless",
                                         "--server",     server,
                                         "--script",     "-"};
        if (!graph.empty()) {
            argv.push_back("--graph");
            argv.push_back(graph);
        }
        Process::Options options;
        options.KeepStdinOpen = true;
        mProcess = Process::Spawn(argv, options);
    }
    explicit operator bool() const { return mProcess != nullptr; }
    void Say(const std::string& lines) { mProcess->Write(lines); }
    // Runs `lines`, then prints the state; true once that state arrived (every
    // line before it succeeded) within the bound.
    bool Done(const std::string& lines, std::chrono::milliseconds bound = 30s) {
        const size_t before = JsonLines(mProcess->Stdout()).size();
        Say(lines + "state\n");
        const auto end = std::chrono::steady_clock::now() + mTime.Cap(bound);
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
        return mProcess->WaitOrKill(mTime.Cap(20s));
    }

    nlohmann::json State;

  private:
    const TestSupport::Deadline& mTime;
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
    const TestSupport::Deadline time(95s);
    TestSupport::TempDir dir("hp-social-e2e");
    TestSupport::DevServerChild server({"--quiet-bots"},
                                       time.Cap(TestSupport::DevServerChild::DefaultReadyBound));
    ASSERT_TRUE(server.Ready()) << server.Error();
    const std::string address = server.Address();
    const std::string graph = "http://127.0.0.1:" + std::to_string(server.Port("http"));

    // The guest sits at seat 5; the signed-in player (who can open another
    // player's panel, where gifts are picked) at seat 1.
    Client guest(dir, "guest", address, "", time);
    ASSERT_TRUE(guest);
    ASSERT_TRUE(guest.Done("until DialogLogoGame active\n"
                           "click DialogLogoGame/GoogleButton/ButtonLoginGuest\n"
                           "until DialogLogoGame inactive 15\n"))
        << guest.Stderr();
    ASSERT_TRUE(TakeSeat(guest, 5)) << guest.Stderr();
    Client player(dir, "player", address, graph, time);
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

    const std::string serverLog = server.Log();
    EXPECT_NE(serverLog.find("<- CHAT#301#3#1#สวัสดี -0-#0#"), std::string::npos) << serverLog;
    EXPECT_NE(serverLog.find("<- GIFT#301#3#"), std::string::npos) << serverLog;
    EXPECT_EQ(serverLog.find("dropped"), std::string::npos) << serverLog;
    EXPECT_EQ(player.Quit(), 0) << player.Stderr();
    EXPECT_EQ(guest.Quit(), 0) << guest.Stderr();
}
