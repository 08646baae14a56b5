// The real client, headless, against the development server's red-envelope
// server and its operator art theme: a guest opens the draw from the profile,
// draws until the draws run out and sees each prize and the chips rise; with
// the theme the lobby and the table wear the operator's art and the advert
// pops up and closes.
#include "core/Money.h"
#include "support/ClientOutput.h"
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
#include <string>
#include <vector>

namespace {
namespace fs = std::filesystem;
using namespace std::chrono_literals;
using TestSupport::Child;
using TestSupport::DevServerChild;
using TestSupport::JsonLines;
using TestSupport::Process;

constexpr auto kEnvelopeBound = 80s;

// The children of a dump named `name`, in order.
std::vector<const nlohmann::json*> Children(const nlohmann::json& node, const std::string& name) {
    std::vector<const nlohmann::json*> found;
    if (node.contains("children"))
        for (const auto& c : node["children"])
            if (c.value("name", "") == name) found.push_back(&c);
    return found;
}

// "WxH" of a picture's own texture, or "" when it shows none.
std::string TextureSize(const nlohmann::json* node) {
    if (!node || !node->contains("texture")) return "";
    const auto& t = (*node)["texture"];
    return std::to_string(t.value("width", 0)) + "x" + std::to_string(t.value("height", 0));
}

bool ActiveWithTexture(const nlohmann::json* node, const std::string& size) {
    return node && node->value("active", false) && TextureSize(node) == size;
}

std::string Tail(const std::string& text) {
    return text.substr(text.size() > 4000 ? text.size() - 4000 : 0);
}

class EnvelopeEndToEnd : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(fs::exists(HP_CLIENT_BIN)) << HP_CLIENT_BIN; }

    std::unique_ptr<Process> RunClient(const DevServerChild& server, const std::string& script) {
        const std::string path = mDir / "envelope.script";
        std::ofstream(path) << script;
        return Process::Spawn({HP_CLIENT_BIN, "--headless", "--server", server.Address(), "--envelope",
                               "127.0.0.1:" + std::to_string(server.Port("envelope")), "--script", path});
    }
    // Runs the client to its end; its JSON lines.
    std::vector<nlohmann::json> Finish(Process& client) {
        const auto status = client.WaitOrKill(mTime.Cap(kEnvelopeBound));
        EXPECT_TRUE(status) << "client still running after the bound; stderr:\n" << Tail(client.Stderr());
        EXPECT_EQ(status.value_or(-1), 0) << Tail(client.Stderr());
        return JsonLines(client.Stdout());
    }

    TestSupport::TempDir mDir{"hp-envelope-e2e"};
    TestSupport::Deadline mTime{100s};
};

const char* const kSignInAsGuest = "until DialogLogoGame active 15\n"
                                   "click DialogLogoGame/GoogleButton/ButtonLoginGuest\n"
                                   "until DialogTopBar active 15\n";

// Class 50, envelope `card`: the prize shows, then the chips-won dialog, then the classes again.
std::string Draw(int card, bool dump) {
    const std::string envelope = "DialogAngPoa/ButtonAngPoa" + std::to_string(card);
    std::string s = "click DialogAngPoa/Classes/Button50\n"
                    "click " +
                    envelope +
                    "\n"
                    "until " +
                    envelope + "/LabelPrize active 10\n";
    if (dump) s += "dump " + envelope + "\n";
    s += "until DialogFreeBonus active 10\n";
    if (dump) s += "dump DialogFreeBonus/Box/LabelChip\n";
    s += "until DialogAngPoa/Classes/Button50 active 10\n";
    return s;
}

TEST_F(EnvelopeEndToEnd, AGuestDrawsFromTheProfileUntilTheDrawsRunOutAndTheChipsRise) {
    DevServerChild server({"--envelope-draws", "2"}, mTime.Cap(DevServerChild::DefaultReadyBound));
    ASSERT_TRUE(server.Ready()) << server.Error();
    ASSERT_GT(server.Port("envelope"), 0);
    const std::string script = std::string(kSignInAsGuest) +
                               "click DialogTopBar/Bar/PlayerSummary/ButtonOpenProfile\n"
                               "until DialogProfile/Box/Stats/LabelMoney text=50,000 10\n"
                               "click DialogProfile/Box/Card/ButtonAngPoa\n"
                               "until DialogAngPoa/Classes/Button50/CountTag/LabelCount50 text=2 10\n" +
                               Draw(2, true) + Draw(5, false) +
                               "dump DialogAngPoa/Classes\n"
                               // Nothing left in the class: its tap opens no envelopes.
                               "click DialogAngPoa/Classes/Button50\n"
                               "wait 0.5\n"
                               "dump DialogAngPoa/ButtonAngPoa1\n"
                               "click DialogAngPoa/ButtonCloseAngPoa\n"
                               "until DialogAngPoa inactive 5\n"
                               "wait 0.5\n"
                               "dump DialogProfile/Box/Stats/LabelMoney\n"
                               "state\n"
                               // The server now says there are no draws: the button goes.
                               "click DialogProfile/Box/Card/ButtonAngPoa\n"
                               "until DialogProfile/Box/Card/ButtonAngPoa inactive 10\n"
                               "state\n"
                               "quit\n";
    auto client = RunClient(server, script);
    ASSERT_TRUE(client);
    const auto lines = Finish(*client);
    ASSERT_EQ(lines.size(), 7u) << client->Stdout();

    // The two prizes, as the server drew them.
    const std::string log = server.Log();
    const std::regex given(R"(-> ANGPOA-GIVEANGPOA#1#[^#]+#(\d+)#(?:\d+#){6}(\d+)#(\d+)#)");
    std::vector<std::smatch> draws;
    for (auto it = std::sregex_iterator(log.begin(), log.end(), given); it != std::sregex_iterator(); ++it)
        draws.push_back(*it);
    ASSERT_EQ(draws.size(), 2u) << log;
    EXPECT_EQ(draws[0][1].str(), "1") << "one left after the first";
    EXPECT_EQ(draws[1][1].str(), "0");
    const std::int64_t first = std::stoll(draws[0][3].str()), second = std::stoll(draws[1][3].str());

    // The opened envelope shows its prize kind and amount; the dialog the scaled amount.
    const auto& opened = lines[0];
    EXPECT_EQ(opened.value("sprite", ""), "envelope/open" + draws[0][2].str());
    ASSERT_NE(Child(opened, "LabelPrize"), nullptr);
    EXPECT_EQ(Child(opened, "LabelPrize")->value("text", ""), "+" + FormatMoney(first, MoneyFormat::Scaled));
    EXPECT_EQ(lines[1].value("text", ""), FormatMoney(first, MoneyFormat::Scaled));
    // Counts after the last draw, and a class with nothing left chooses nothing.
    const auto* button50 = Child(lines[2], "Button50");
    ASSERT_NE(button50, nullptr);
    const auto* tag = Child(*button50, "CountTag");
    ASSERT_NE(tag, nullptr);
    ASSERT_NE(Child(*tag, "LabelCount50"), nullptr);
    EXPECT_EQ(Child(*tag, "LabelCount50")->value("text", ""), "0");
    EXPECT_FALSE(lines[3].value("active", true)) << "no envelopes for an empty class";
    // The chips rose by both prizes, on the profile and in the session.
    const std::int64_t money = 50000 + first + second;
    EXPECT_EQ(lines[4].value("text", ""), FormatMoney(money, MoneyFormat::Scaled));
    EXPECT_EQ(lines[5]["GameManager"]["Money"], money);
    EXPECT_FALSE(lines[5]["NetAngPoa"]["IsConnect"].get<bool>()) << "closing the draw drops the link";
    EXPECT_TRUE(lines[6]["NetAngPoa"]["IsZeroCount"].get<bool>());
    EXPECT_TRUE(server.WaitForLog("-> ANGPOA-CHECKCOUNT#0#", mTime.Cap(5s)));
}

TEST_F(EnvelopeEndToEnd, TheOperatorThemeDressesTheLobbyAndTheTableAndItsAdvertCloses) {
    DevServerChild server({"--art-theme"}, mTime.Cap(DevServerChild::DefaultReadyBound));
    ASSERT_TRUE(server.Ready()) << server.Error();
    const std::string script = std::string(kSignInAsGuest) +
                               "until DialogAds active 15\n"
                               "dump DialogAds\n"
                               "click DialogAds/ButtonClose\n"
                               "until DialogAds inactive 5\n"
                               "until DialogTopBar/BGLobby active 10\n"
                               "dump DialogTopBar\n"
                               "click DialogTopBar/Bar/ButtonRoom\n"
                               "until DialogRoom/PanelList/Content/GridRoom/ItemRoom active 15\n"
                               "click DialogRoom/PanelList/Content/GridRoom/ItemRoom[2]\n"
                               "click DialogRoom/PanelList/Content/GridRoom/ItemRoom[2]\n"
                               "until DialogGame active 15\n"
                               "until DialogGame/BGGameroom active 10\n"
                               "until DialogGame/Dealer[1] active 10\n"
                               "wait 0.5\n"
                               "dump DialogGame\n"
                               "screenshot " +
                               mDir / "themed-table.png" + "\nquit\n";
    auto client = RunClient(server, script);
    ASSERT_TRUE(client);
    const auto lines = Finish(*client);
    ASSERT_EQ(lines.size(), 3u) << client->Stdout();

    // The advert: the operator's picture in its pop-up, closed by its button.
    const auto& ads = lines[0];
    EXPECT_TRUE(ads.value("active", false));
    EXPECT_TRUE(ActiveWithTexture(Child(ads, "ButtonAds2"), "860x480"));

    // The lobby's background is the operator's, the built-in one hidden.
    const auto& lobby = lines[1];
    EXPECT_TRUE(ActiveWithTexture(Child(lobby, "BGLobby"), "1280x720"))
        << TextureSize(Child(lobby, "BGLobby"));
    ASSERT_NE(Child(lobby, "Background"), nullptr);
    EXPECT_FALSE(Child(lobby, "Background")->value("active", true));

    // The table: felt, dealer and back panel downloaded, the built-in ones hidden.
    const auto& table = lines[2];
    EXPECT_TRUE(ActiveWithTexture(Child(table, "BGGameroom"), "1100x560"));
    EXPECT_TRUE(ActiveWithTexture(Child(table, "BGBack3"), "1280x720"));
    const auto dealers = Children(table, "Dealer");
    ASSERT_EQ(dealers.size(), 2u) << "the built-in dealer and the operator's over it";
    EXPECT_FALSE(dealers[0]->value("active", true));
    EXPECT_EQ(TextureSize(dealers[0]), "") << "the built-in one is drawn from the art";
    EXPECT_TRUE(ActiveWithTexture(dealers[1], "200x230"));
    EXPECT_FALSE(Child(table, "Table")->value("active", true));
    EXPECT_TRUE(fs::exists(mDir / "themed-table.png"));

    for (const char* slot : {"ads", "bg_lobby", "bg_gameroom", "bg_back", "dealer"})
        EXPECT_NE(server.Log().find(std::string("GET /art/") + slot + ".png -> 200"), std::string::npos)
            << slot;
}

} // namespace
