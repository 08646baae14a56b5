// The real client, headless, against the development server.
#include "support/DevServerChild.h"
#include "support/Process.h"
#include "support/TempDir.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>

namespace {
namespace fs = std::filesystem;
using namespace std::chrono_literals;
using TestSupport::Process;

// Limits one whole client run. Past it the client is killed and no status comes back, so a hang
// fails the test instead of blocking the suite.
constexpr auto kBound = 30s;

// The temporary stream closes at the end of its statement, so the text is on disk before a client
// is started on it. Returning the path lets callers use the call as an argument or initializer.
std::string WriteFile(const std::string& path, const std::string& text) {
    std::ofstream(path) << text;
    return path;
}

// The first node named `name` at any depth under `node` (itself included).
const nlohmann::json* FindInDump(const nlohmann::json& node, const std::string& name) {
    // Checks a node before its children, depth first, so the outermost match wins. The result
    // points into the caller's dump and is valid only as long as that is.
    if (node.value("name", "") == name) return &node;
    for (auto& c : node["children"])
        if (const nlohmann::json* hit = FindInDump(c, name)) return hit;
    return nullptr;
}

std::vector<std::string> ClientArgs(const std::string& server, const std::string& script) {
    return {HP_CLIENT_BIN, "--headless", "--server", server, "--script", script};
}

TEST(ClientEndToEnd, SignInScreenDumpsAndScreenshots) {
    // A missing development server skips the test, while a missing client fails it.
    if (!fs::exists(HP_DEVSERVER_BIN)) GTEST_SKIP() << "development server not built: " << HP_DEVSERVER_BIN;
    ASSERT_TRUE(fs::exists(HP_CLIENT_BIN)) << HP_CLIENT_BIN;
    TestSupport::TempDir dir("hp-e2e");
    TestSupport::DevServerChild server;
    ASSERT_TRUE(server.Ready()) << server.Error();
    // Nothing in this test creates the "shots" folder, so loading the picture below also relies on
    // the client making it.
    const std::string shot = dir / "shots/signin.png";
    const std::string script = WriteFile(dir / "signin.script", "# sign-in screen\n"
                                                                "until DialogLogoGame active\n"
                                                                "dump\n"
                                                                "screenshot " +
                                                                    shot + "\nquit\n");
    auto client = Process::Spawn(ClientArgs(server.Address(), script));
    ASSERT_TRUE(client);
    const auto status = client->WaitOrKill(kBound);
    ASSERT_TRUE(status) << "client still running after the bound; stderr:\n" << client->Stderr();
    EXPECT_EQ(*status, 0) << client->Stderr();

    // stdout holds exactly the dump line.
    const nlohmann::json dump = nlohmann::json::parse(client->Stdout(), nullptr, false);
    // With exceptions turned off a failed parse gives a discarded value, so the raw output can go
    // into the failure message.
    ASSERT_FALSE(dump.is_discarded()) << client->Stdout();
    // The guest button lives somewhere on the sign-in screen.
    const nlohmann::json* screen = FindInDump(dump, "DialogLogoGame");
    ASSERT_TRUE(screen) << client->Stdout().substr(0, 2000);
    EXPECT_TRUE(screen->value("active", false));
    // Searches below the sign-in screen only, so a button of that name elsewhere in the dump
    // doesn't count.
    const nlohmann::json* guest = FindInDump(*screen, "ButtonLoginGuest");
    ASSERT_TRUE(guest) << client->Stdout().substr(0, 2000);
    EXPECT_EQ(guest->value("kind", ""), "button");
    // The client echoes its commands on stderr, which leaves stdout to the JSON.
    EXPECT_NE(client->Stderr().find("script> until DialogLogoGame active"), std::string::npos);

    // Decoding the picture proves more than that a file exists. The client got no --width or
    // --height, so 1280x720 is its default size. The surface belongs to the test and is freed at
    // the end.
    SDL_Surface* png = IMG_Load(shot.c_str());
    ASSERT_TRUE(png) << IMG_GetError();
    EXPECT_EQ(png->w, 1280);
    EXPECT_EQ(png->h, 720);
    SDL_FreeSurface(png);
}

// One script that must fail, with the text expected in the client's complaint. Name becomes the
// suffix of the test's name, so it may hold only letters, digits and underscores.
struct FailingScript {
    const char* Name;
    const char* Script;
    const char* Reason; // in the "script: " line on stderr
};

class ClientScriptFailure : public ::testing::TestWithParam<FailingScript> {};

// Status 2 sets a failed script apart from the 0 of one that ran to its end, as in the other tests
// here.
TEST_P(ClientScriptFailure, ExitsWithStatusTwoAndSaysWhy) {
    ASSERT_TRUE(fs::exists(HP_CLIENT_BIN)) << HP_CLIENT_BIN;
    TestSupport::TempDir dir("hp-e2e");
    const std::string script = WriteFile(dir / "fail.script", GetParam().Script);
    // A closed port: these scripts need no server.
    auto client = Process::Spawn(ClientArgs("127.0.0.1:1", script));
    ASSERT_TRUE(client);
    const auto status = client->WaitOrKill(kBound);
    ASSERT_TRUE(status) << "client still running after the bound; stderr:\n" << client->Stderr();
    EXPECT_EQ(*status, 2) << client->Stderr();
    EXPECT_NE(client->Stderr().find(std::string("script: ")), std::string::npos) << client->Stderr();
    EXPECT_NE(client->Stderr().find(GetParam().Reason), std::string::npos) << client->Stderr();
}

INSTANTIATE_TEST_SUITE_P(
    Scripts, ClientScriptFailure,
    ::testing::Values(FailingScript{"UnknownClickPath", "click DialogLogoGame/NoSuchButton\nquit\n",
                                    "unknown path"},
                      FailingScript{"UnknownDumpPath", "dump Nowhere\n", "unknown path"},
                      FailingScript{"UntilTimesOut", "until DialogLogoGame inactive 0.3\n", "timed out"},
                      FailingScript{"UnknownCommand", "jump DialogLogoGame\n", "unknown command"}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST(ClientEndToEnd, ReadsScriptFromStandardInput) {
    ASSERT_TRUE(fs::exists(HP_CLIENT_BIN)) << HP_CLIENT_BIN;
    // The last line has no newline and end of input ends the script.
    Process::Options input;
    // Without a quit, a clean exit shows that end of input is enough, and the dump shows that the
    // unterminated last line still ran.
    input.Stdin = "wait 0.2\ndump DialogLogoGame";
    auto client =
        Process::Spawn({HP_CLIENT_BIN, "--headless", "--server", "127.0.0.1:1", "--script", "-"}, input);
    ASSERT_TRUE(client);
    const auto status = client->WaitOrKill(kBound);
    ASSERT_TRUE(status) << "client still running after the bound; stderr:\n" << client->Stderr();
    EXPECT_EQ(*status, 0) << client->Stderr();
    const auto j = nlohmann::json::parse(client->Stdout(), nullptr, false);
    ASSERT_FALSE(j.is_discarded()) << client->Stdout();
    // A dump given a path has that node as its root, so the name is read directly, without
    // FindInDump.
    EXPECT_EQ(j.value("name", ""), "DialogLogoGame");
}

TEST(ClientEndToEnd, HelpListsTheOptions) {
    ASSERT_TRUE(fs::exists(HP_CLIENT_BIN)) << HP_CLIENT_BIN;
    auto client = Process::Spawn({HP_CLIENT_BIN, "--help"});
    ASSERT_TRUE(client);
    const auto status = client->WaitOrKill(kBound);
    ASSERT_TRUE(status) << "client still running after the bound";
    EXPECT_EQ(*status, 0);
    // Looks only for each option's name in the help text, so rewording a description doesn't break
    // the test but renaming an option does.
    for (const char* opt : {"--server", "--headless", "--script", "--lang", "--width", "--height", "--log"})
        EXPECT_NE(client->Stdout().find(opt), std::string::npos) << opt;
}

} // namespace
