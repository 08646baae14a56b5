// The real client, headless and driven line by line, against a development
// server that pings, falls silent and drops the link on command.
#include "support/Process.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <sstream>
#include <unistd.h>

namespace {
namespace fs = std::filesystem;
using namespace std::chrono_literals;
using TestSupport::Process;

class LinkEndToEnd : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(fs::exists(HP_DEVSERVER_BIN)) << HP_DEVSERVER_BIN;
        ASSERT_TRUE(fs::exists(HP_CLIENT_BIN)) << HP_CLIENT_BIN;
        std::string tmpl = (fs::temp_directory_path() / "hp-link-XXXXXX").string();
        ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
        mDir = tmpl;
        const std::string ports = mDir + "/ports";
        Process::Options keepOpen;
        keepOpen.KeepStdinOpen = true;
        mServer = Process::Spawn(
            {HP_DEVSERVER_BIN, "--port", "0", "--ports-file", ports, "--ping-interval", "0.2"}, keepOpen);
        ASSERT_TRUE(mServer);
        auto port = TestSupport::WaitForLine(ports, "first ", 10s);
        ASSERT_TRUE(port) << "the development server did not report its port";
        mClient = Process::Spawn(
            {HP_CLIENT_BIN, "--headless", "--server", "127.0.0.1:" + *port, "--script", "-"}, keepOpen);
        ASSERT_TRUE(mClient);
    }
    void TearDown() override {
        if (mClient) {
            mClient->Write("quit\n");
            mClient->WaitOrKill(10s);
        }
        if (mServer) {
            mServer->Write("quit\n");
            mServer->WaitOrKill(10s);
        }
        std::error_code ec;
        fs::remove_all(mDir, ec);
    }

    // Runs driver commands and returns the JSON printed by the last one.
    nlohmann::json Run(const std::string& commands) {
        const size_t before = JsonLines().size();
        mClient->Write(commands);
        for (int i = 0; i < 200; ++i) {
            mClient->Wait(50ms); // collects what the client printed
            auto lines = JsonLines();
            if (lines.size() > before) return nlohmann::json::parse(lines.back(), nullptr, false);
            if (!mClient->Running()) break;
        }
        ADD_FAILURE() << "no answer to: " << commands << "\nstderr:\n" << mClient->Stderr();
        return {};
    }
    std::vector<std::string> JsonLines() const {
        std::vector<std::string> out;
        std::istringstream in(mClient->Stdout());
        for (std::string line; std::getline(in, line);)
            if (!line.empty() && line[0] == '{') out.push_back(line);
        return out;
    }
    bool ServerReceived(const std::string& text) {
        mServer->Wait(10ms);
        return mServer->Stderr().find(text) != std::string::npos;
    }

    std::string mDir;
    std::unique_ptr<Process> mServer, mClient;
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
    bool answered = false;
    for (int i = 0; i < 50 && !answered; ++i)
        answered = ServerReceived("PING#1#");
    EXPECT_TRUE(answered);
    auto a = Run("wait 1\nstate\n");
    auto b = Run("wait 1\nstate\n");
    const double alive = b["TcpWeb"].value("mPingTime", 0.0) - a["TcpWeb"].value("mPingTime", 0.0);
    EXPECT_GT(alive, 0.5);

    // Once the server falls silent, nothing refreshes the link's timer any more.
    mServer->Write("silent on\n");
    auto c = Run("wait 0.5\nstate\n");
    auto d = Run("wait 1.5\nstate\n");
    EXPECT_LT(d["TcpWeb"].value("mPingTime", 0.0) - c["TcpWeb"].value("mPingTime", 0.0), 0.3);
    EXPECT_TRUE(d["TcpWeb"].value("IsConnect", false));
}

TEST_F(LinkEndToEnd, ADroppedLinkOnTheSignInScreenShowsTheOfflineNotice) {
    // A silent server accepts the connection but never asks for the sign-in,
    // so the player is still on the sign-in screen when the link drops.
    mServer->Write("silent on\n");
    auto waiting = Run("until DialogLogoGame active 15\nclick "
                       "DialogLogoGame/GoogleButton/ButtonLoginGuest\nwait 1\nstate\n");
    EXPECT_TRUE(waiting["TcpWeb"].value("IsConnect", false));
    mServer->Write("drop\n");
    auto dropped = Run("until DialogLogoGame/PanelOffline active 10\nstate\n");
    EXPECT_FALSE(dropped["TcpWeb"].value("IsConnect", true));
    EXPECT_EQ(dropped["TcpWeb"].value("mReconnectID", -1), 0);

    // The notice closes and a new sign-in goes through.
    mServer->Write("silent off\n");
    auto again =
        Run("click DialogLogoGame/PanelOffline/Box/ButtonServerOffline\n"
            "click DialogLogoGame/GoogleButton/ButtonLoginGuest\nuntil DialogTopBar active 15\nstate\n");
    EXPECT_TRUE(again["TcpWeb"].value("IsConnect", false));
    EXPECT_GT(again["GameManager"].value("Money", 0), 0);
}

} // namespace
