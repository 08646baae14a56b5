// The real client, headless and driven line by line, against a development
// server that pings, falls silent and drops the link on command.
#include "support/Deadline.h"
#include "support/DevServerChild.h"
#include "support/Process.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <sstream>

namespace {
namespace fs = std::filesystem;
using namespace std::chrono_literals;
using TestSupport::Process;

// The whole lines of JSON printed so far; a line still being written does not count.
std::vector<std::string> JsonLines(const std::string& out) {
    std::vector<std::string> lines;
    std::istringstream in(out.substr(0, out.rfind('\n') + 1));
    for (std::string line; std::getline(in, line);)
        if (!line.empty() && line[0] == '{') lines.push_back(line);
    return lines;
}

class LinkEndToEnd : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(fs::exists(HP_CLIENT_BIN)) << HP_CLIENT_BIN;
        mServer = std::make_unique<TestSupport::DevServerChild>(
            std::vector<std::string>{"--ping-interval", "0.2"}, mTime.Cap(20s));
        ASSERT_TRUE(mServer->Ready()) << mServer->Error();
        Process::Options keepOpen;
        keepOpen.KeepStdinOpen = true;
        mClient = Process::Spawn(
            {HP_CLIENT_BIN, "--headless", "--server", mServer->Address(), "--script", "-"}, keepOpen);
        ASSERT_TRUE(mClient) << HP_CLIENT_BIN;
    }
    void TearDown() override {
        if (mClient) {
            mClient->Write("quit\n");
            mClient->WaitOrKill(5s);
        }
        mServer.reset();
    }

    // Runs driver commands and returns the JSON printed by the last one.
    nlohmann::json Run(const std::string& commands) {
        const size_t before = JsonLines(mClient->Stdout()).size();
        EXPECT_TRUE(mClient->Write(commands)) << "the client no longer reads its script";
        const bool answered = mClient->WaitForOutput(
            [&](const std::string& out, const std::string&) { return JsonLines(out).size() > before; },
            mTime.Cap(20s));
        if (!answered) {
            ADD_FAILURE() << "no answer within the bound to: " << commands << "\nstderr:\n"
                          << mClient->Stderr();
            return {};
        }
        return nlohmann::json::parse(JsonLines(mClient->Stdout()).back(), nullptr, false);
    }
    bool ServerReceived(const std::string& text) { return mServer->WaitForLog(text, mTime.Cap(10s)); }

    // The whole test's waits, set-up included, with room left for the tear-down.
    TestSupport::Deadline mTime{90s};
    std::unique_ptr<TestSupport::DevServerChild> mServer;
    std::unique_ptr<Process> mClient;
};

TEST_F(LinkEndToEnd, EscapeOnTheSignInScreenOpensTheExitDialog) {
    auto dialog = Run("until DialogLogoGame active 15\nkey escape\nuntil DialogExitGame active 5\n"
                      "dump DialogExitGame\n");
    EXPECT_TRUE(dialog.value("active", false));
    // "No" keeps it up one more second, then the sign-in screen is alone again.
    auto after =
        Run("click DialogExitGame/ButtonExitGameNo\nuntil DialogExitGame inactive 5\ndump DialogLogoGame\n");
    EXPECT_TRUE(after.value("active", false));
}

TEST_F(LinkEndToEnd, StateFollowsTheSignInPingsAndSilence) {
    auto before = Run("until DialogLogoGame active 15\nstate\n");
    EXPECT_FALSE(before["TcpWeb"].value("IsConnect", true));
    EXPECT_EQ(before["GameManager"].value("Money", -1), 0);

    // The server accepts the guest: the profile arrives and the lobby opens.
    auto signedIn =
        Run("click DialogLogoGame/GoogleButton/ButtonLoginGuest\nuntil DialogTopBar active 15\nstate\n");
    EXPECT_TRUE(signedIn["TcpWeb"].value("IsConnect", false));
    EXPECT_GT(signedIn["GameManager"].value("Money", 0), 0);
    EXPECT_FALSE(signedIn["GameManager"].value("ID", "").empty());
    EXPECT_TRUE(signedIn["GameManager"].value("FacebookID", "").starts_with("AD"));

    // The server pings every 0.2 s; each ping is answered and counts as a sign of life.
    EXPECT_TRUE(ServerReceived("<- PING#1#")) << "no answered ping within the bound";
    auto a = Run("wait 1\nstate\n");
    auto b = Run("wait 1\nstate\n");
    const double alive = b["TcpWeb"].value("mPingTime", 0.0) - a["TcpWeb"].value("mPingTime", 0.0);
    EXPECT_GT(alive, 0.5);

    // Once the server falls silent, nothing refreshes the link's timer any more.
    mServer->Control("silent on");
    auto c = Run("wait 0.5\nstate\n");
    auto d = Run("wait 1.5\nstate\n");
    EXPECT_LT(d["TcpWeb"].value("mPingTime", 0.0) - c["TcpWeb"].value("mPingTime", 0.0), 0.3);
    EXPECT_TRUE(d["TcpWeb"].value("IsConnect", false));
}

TEST_F(LinkEndToEnd, ADroppedLinkOnTheSignInScreenShowsTheOfflineNotice) {
    // A silent server accepts the connection but never asks for the sign-in,
    // so the player is still on the sign-in screen when the link drops.
    mServer->Control("silent on");
    auto waiting = Run("until DialogLogoGame active 15\nclick "
                       "DialogLogoGame/GoogleButton/ButtonLoginGuest\nwait 1\nstate\n");
    EXPECT_TRUE(waiting["TcpWeb"].value("IsConnect", false));
    mServer->Control("drop");
    auto dropped = Run("until DialogLogoGame/PanelOffline active 10\nstate\n");
    EXPECT_FALSE(dropped["TcpWeb"].value("IsConnect", true));
    EXPECT_EQ(dropped["TcpWeb"].value("mReconnectID", -1), 0);

    // The notice closes and a new sign-in goes through.
    mServer->Control("silent off");
    auto again =
        Run("click DialogLogoGame/PanelOffline/Box/ButtonServerOffline\n"
            "click DialogLogoGame/GoogleButton/ButtonLoginGuest\nuntil DialogTopBar active 15\nstate\n");
    EXPECT_TRUE(again["TcpWeb"].value("IsConnect", false));
    EXPECT_GT(again["GameManager"].value("Money", 0), 0);
}

} // namespace
