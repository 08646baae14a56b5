// The real client, headless, seated at a dealing development server that then
// fails in every way a server can: the link drops or is closed mid-hand, the
// server dies and comes back with its memory gone, dies for good or falls
// silent; and a picture server that answers garbage, a body too big, a picture
// too big or a trickle. Each test asserts where the player ends and how long it
// took. The silence limit is shortened with --silence-limit so that the suite
// stays fast (HP_E2E_SILENCE sets another, e.g. 90 for the shipped one).
#include "support/Deadline.h"
#include "support/DevServerChild.h"
#include "support/FaultHttpServer.h"
#include "support/Process.h"
#include "support/Sanitizers.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <random>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {
namespace fs = std::filesystem;
using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;
using TestSupport::FaultHttpServer;
using TestSupport::Process;

// The table's ping interval: one watchdog step at the table.
constexpr double kTablePing = 5;
// Unanswered pings at the table replace the connection this long after the last answer.
constexpr double kReplaceAfter = 25;
// Slack for starting programs and the frame the check lands on.
constexpr double kSlack = 3;

int SilenceLimit() {
    const char* over = std::getenv("HP_E2E_SILENCE");
    return over && std::atoi(over) > 0 ? std::atoi(over) : 15;
}

double SecondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// The whole lines of JSON printed so far; a line still being written does not count.
std::vector<std::string> WholeJsonLines(const std::string& out) {
    std::vector<std::string> lines;
    std::istringstream in(out.substr(0, out.rfind('\n') + 1));
    for (std::string line; std::getline(in, line);)
        if (!line.empty() && line[0] == '{') lines.push_back(line);
    return lines;
}

// A port for the first server below the kernel's range of ephemeral ports, free
// now. A restart must listen on it again after the kill: a port from that range
// may meanwhile be taken as the local end of any test's outgoing connection.
int FirstPortOutsideEphemeralRange() {
    int low = 32768, high = 60999;
    std::ifstream range("/proc/sys/net/ipv4/ip_local_port_range");
    range >> low >> high;
    const int top = std::clamp(low - 1, 2048, 65535), bottom = std::max(1024, top - 12000);
    std::mt19937 pick(std::random_device{}());
    for (int attempt = 0; attempt < 200; ++attempt) {
        const int port = std::uniform_int_distribution<int>(bottom, top)(pick);
        const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
        if (fd < 0) return 0;
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_port = htons(static_cast<uint16_t>(port));
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        const bool free = ::bind(fd, reinterpret_cast<const sockaddr*>(&a), sizeof a) == 0;
        ::close(fd);
        if (free) return port;
    }
    return 0; // none found: let the server pick one
}

std::string OutputTail(const std::string& text) {
    return text.size() > 6000 ? text.substr(text.size() - 6000) : text;
}

class FaultEndToEnd : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(fs::exists(HP_CLIENT_BIN)) << HP_CLIENT_BIN;
        ASSERT_FALSE(mDir.Path().empty());
    }
    void TearDown() override {
        if (mClient) {
            mClient->Write("quit\n");
            mClient->WaitOrKill(5s);
        }
        mServer.reset();
    }

    // A dealing server with quick bots; `restart` starts it again on the ports of
    // the first run, with its memory gone.
    void StartServer(bool restart = false) {
        std::vector<std::string> options = {"--deal", "--seed", "3", "--think", "0.1", "--hand-pause", "1"};
        if (restart)
            options.insert(options.end(), {"--reuse-ports", mDir / "ports"});
        else
            options.insert(options.end(),
                           {"--port", std::to_string(FirstPortOutsideEphemeralRange()), "--free-ports"});
        mServer = std::make_unique<TestSupport::DevServerChild>(options, mTime.Cap(20s));
        ASSERT_TRUE(mServer->Ready()) << mServer->Error();
        if (restart) {
            // The other listeners may have moved to fresh ports (the first server
            // hands those out); the first is the address clients hold.
            EXPECT_EQ(mServer->Port("first"), mFirstPort) << "the restart listens where the first run did";
            return;
        }
        mPortLines = mServer->PortLines();
        mFirstPort = mServer->Port("first");
        std::ofstream ports(mDir / "ports");
        for (const auto& line : mPortLines)
            ports << line << "\n";
    }
    void KillServer() {
        mServer->Child().Kill();
        mServer.reset();
    }

    // The shipped silence limit unless `shortened`: a link that is replaced after
    // 25 s must not meet a limit shorter than that.
    void StartClient(bool shortened, const std::vector<std::string>& extra = {}) {
        Process::Options options;
        options.KeepStdinOpen = true;
        std::vector<std::string> argv = {HP_CLIENT_BIN,      "--headless", "--server",
                                         mServer->Address(), "--script",   "-"};
        if (shortened) argv.insert(argv.end(), {"--silence-limit", std::to_string(SilenceLimit())});
        argv.insert(argv.end(), extra.begin(), extra.end());
        mClient = Process::Spawn(argv, options);
        ASSERT_TRUE(mClient);
    }

    // Runs driver commands and returns the JSON printed by the last one; waits at most `bound`.
    nlohmann::json Run(const std::string& commands, std::chrono::seconds bound = 30s) {
        const size_t before = WholeJsonLines(mClient->Stdout()).size();
        EXPECT_TRUE(mClient->Write(commands)) << "the client no longer reads its script";
        const bool answered = mClient->WaitForOutput(
            [&](const std::string& out, const std::string&) { return WholeJsonLines(out).size() > before; },
            mTime.Cap(bound));
        if (!answered) {
            ADD_FAILURE() << "no answer within the bound to:\n"
                          << commands << "\nclient:\n"
                          << OutputTail(mClient->Stderr());
            return {};
        }
        return nlohmann::json::parse(WholeJsonLines(mClient->Stdout()).back(), nullptr, false);
    }

    // Signs in as a guest and opens the room list of the three-card class 3.
    std::string ToRoomList() {
        return "until DialogLogoGame active 15\n"
               "click DialogLogoGame/GoogleButton/ButtonLoginGuest\n"
               "until DialogLogoGame inactive 15\n"
               "click DialogTopBar/Bar/ButtonRoom\n"
               "until DialogRoom/PanelList/Content/GridRoom/ItemRoom active 15\n"
               "wait 1.2\n"
               "click DialogRoom/PanelList/SetRoom3/ButtonRoomType3\n"
               "wait 1.2\n";
    }
    // Joins the room at `row` of the list (which must be room `room`).
    static std::string Join(int row, int room) {
        const std::string item =
            "DialogRoom/PanelList/Content/GridRoom/ItemRoom[" + std::to_string(row) + "]";
        return "until " + item + "/BadgeID/LabelID text=" + std::to_string(room) + " 15\n" + "click " + item +
               "\nclick " + item + "\nuntil DialogGame active 15\n";
    }
    // Seated in seat 1 of room 305 (two bots, a hand within seconds) while a hand is dealt.
    void SeatedMidHand() {
        auto state = Run(ToRoomList() + Join(5, 305) +
                             "until DialogGame/Seats/ItemPlayer1/ButtonSit active 10\n"
                             "click DialogGame/Seats/ItemPlayer1/ButtonSit\n"
                             "until DialogGame/Seats/ItemPlayer1/ButtonSit inactive 10\n"
                             "state\n",
                         60s);
        ASSERT_EQ(state["GameManager"].value("MyPlayerID", -1), 1) << state.dump();
        ASSERT_TRUE(mServer->WaitForLog("-> ROOMGIVEDECK#", mTime.Cap(20s))) << "no hand was dealt";
        mSeatedState = state;
    }

    // The client is back in seat 1 at the same table with the link answering.
    void ExpectBackInTheSeat(Clock::time_point fault) {
        auto banner = Run("until DialogReconnecting active 10\nstate\n");
        EXPECT_TRUE(banner["TcpWeb"].value("IsConnect", false));
        auto back = Run("until DialogReconnecting inactive 40\nwait 1\nstate\n", 60s);
        const double took = SecondsSince(fault);
        EXPECT_LE(took, kReplaceAfter + kSlack) << "the watchdog replaces the link within 25 s";
        EXPECT_EQ(back["GameManager"].value("MyPlayerID", -1), 1) << back.dump();
        EXPECT_EQ(back["GameManager"].value("ServerID", -1),
                  mSeatedState["GameManager"].value("ServerID", -2));
        EXPECT_TRUE(back["TcpWeb"].value("IsConnect", false));
        auto table = Run("dump DialogGame/Seats/ItemPlayer1/LabelName\n");
        EXPECT_TRUE(table.value("active", false));
        // The label shortens a long name.
        const std::string name = mSeatedState["GameManager"].value("FacebookName", "?");
        EXPECT_TRUE(table.value("text", "").starts_with(name.substr(0, 8))) << table.dump();
        RecordProperty("seconds_to_seat", std::to_string(took));
        std::printf("back in the seat %.1f s after the fault\n", took);
    }

    // The sign-in screen with the offline notice, within the silence limit and one watchdog step.
    void ExpectSignedOutOffline(Clock::time_point fault) {
        const int limit = SilenceLimit();
        auto out = Run("until DialogLogoGame/PanelOffline active " + std::to_string(limit + 30) + "\nstate\n",
                       std::chrono::seconds(limit + 40));
        const double took = SecondsSince(fault);
        EXPECT_LE(took, limit + kTablePing + kSlack);
        EXPECT_GE(took, limit - kTablePing - kSlack) << "not before the limit";
        EXPECT_FALSE(out["TcpWeb"].value("IsConnect", true));
        auto table = Run("dump DialogGame\n");
        EXPECT_FALSE(table.value("active", true));
        RecordProperty("seconds_to_sign_in", std::to_string(took));
        std::printf("signed out with the offline notice %.1f s after the fault (limit %d s)\n", took, limit);
    }

    // The whole test's waits, set-up included, with room left for the tear-down
    // (more when HP_E2E_SILENCE asks for a long limit: run such a test by hand).
    TestSupport::Deadline mTime{std::max(105s, std::chrono::seconds(SilenceLimit() + 60))};
    TestSupport::TempDir mDir{"hp-fault"};
    std::vector<std::string> mPortLines;
    int mFirstPort = 0;
    std::unique_ptr<TestSupport::DevServerChild> mServer;
    std::unique_ptr<Process> mClient;
    nlohmann::json mSeatedState;
};

TEST_F(FaultEndToEnd, ALinkDroppedMidHandComesBackToTheSeat) {
    StartServer();
    StartClient(false);
    SeatedMidHand();
    mServer->Control("drop");
    ExpectBackInTheSeat(Clock::now());
}

TEST_F(FaultEndToEnd, ALinkClosedWithACodeComesBackToTheSeat) {
    StartServer();
    StartClient(false);
    SeatedMidHand();
    mServer->Control("close 1012 restarting");
    ExpectBackInTheSeat(Clock::now());
}

TEST_F(FaultEndToEnd, AServerThatForgotTheSeatSendsThePlayerToTheRoomListWithANotice) {
    StartServer();
    StartClient(false);
    SeatedMidHand();
    KillServer();
    const auto fault = Clock::now();
    StartServer(/*restart=*/true);
    auto list = Run("until DialogRoom/PanelTableClosed active 45\nstate\n", 60s);
    const double took = SecondsSince(fault);
    EXPECT_LE(took, kReplaceAfter + kSlack);
    EXPECT_EQ(list["GameManager"].value("MyPlayerID", 0), -1);
    EXPECT_TRUE(list["TcpWeb"].value("IsConnect", false));
    EXPECT_FALSE(Run("dump DialogGame\n").value("active", true));
    EXPECT_TRUE(Run("until DialogRoom/PanelList/Content/GridRoom/ItemRoom active 10\n"
                    "dump DialogRoom/PanelList\n")
                    .value("active", false))
        << "the room list is filled again";
    RecordProperty("seconds_to_room_list", std::to_string(took));
    std::printf("room list with the notice %.1f s after the restart\n", took);
}

TEST_F(FaultEndToEnd, AServerKilledForGoodEndsOnTheSignInScreenAndTheNextSignInWorks) {
    StartServer();
    StartClient(true);
    SeatedMidHand();
    KillServer();
    const auto fault = Clock::now();
    ExpectSignedOutOffline(fault);
    // Back up: the notice closes and a sign-in goes through.
    StartServer(/*restart=*/true);
    auto again = Run("click DialogLogoGame/PanelOffline/Box/ButtonServerOffline\n"
                     "click DialogLogoGame/GoogleButton/ButtonLoginGuest\n"
                     "until DialogTopBar active 15\nstate\n");
    EXPECT_TRUE(again["TcpWeb"].value("IsConnect", false));
    EXPECT_GT(again["GameManager"].value("Money", 0), 0);
}

TEST_F(FaultEndToEnd, ASilentServerEndsOnTheSignInScreen) {
    StartServer();
    StartClient(true);
    SeatedMidHand();
    mServer->Control("silent on");
    const auto fault = Clock::now();
    // Unanswered pings put the banner up long before the limit.
    auto banner = Run("until DialogReconnecting active 15\nstate\n");
    EXPECT_TRUE(banner["TcpWeb"].value("IsConnect", false));
    ExpectSignedOutOffline(fault);
}

TEST_F(FaultEndToEnd, RefusalsInTheRoomListAndAtTheTableEndOnTheSignInScreenWithTheirNotice) {
    StartServer();
    StartClient(false);
    Run(ToRoomList() + "state\n", 60s);
    mServer->Control("send USERACTIVATING");
    auto activating = Run("until DialogLogoGame/PanelUserActivating active 10\nstate\n");
    EXPECT_FALSE(activating["TcpWeb"].value("IsConnect", true));
    EXPECT_FALSE(Run("dump DialogRoom\n").value("active", true));
    EXPECT_FALSE(Run("dump DialogTopBar\n").value("active", true));

    // Signed in again, and seated this time.
    Run("click DialogLogoGame/PanelUserActivating/Box/ButtonUserActivating\nstate\n");
    SeatedMidHand();
    mServer->Control("send SERVERFULL");
    auto full = Run("until DialogLogoGame/PanelServerFull active 10\nstate\n");
    EXPECT_FALSE(full["TcpWeb"].value("IsConnect", true));
    EXPECT_FALSE(Run("dump DialogGame\n").value("active", true));
}

// ---- the picture server ----

struct PictureCase {
    const char* Name;
    FaultHttpServer::Fault Fault;
};

void PrintTo(const PictureCase& c, std::ostream* os) {
    *os << c.Name;
}

class PictureServerEndToEnd : public FaultEndToEnd, public ::testing::WithParamInterface<PictureCase> {
  protected:
    // "VmRSS" (resident now) or "VmHWM" (the peak) of the client, in KiB.
    long MemoryKiB(const std::string& field) const {
        std::ifstream status("/proc/" + std::to_string(mClient->Pid()) + "/status");
        for (std::string line; std::getline(status, line);)
            if (line.starts_with(field + ":")) return std::atol(line.c_str() + field.size() + 1);
        return -1;
    }
};

TEST_P(PictureServerEndToEnd, TheGameStaysResponsiveAndItsMemoryFlat) {
    FaultHttpServer pictures(GetParam().Fault);
    ASSERT_TRUE(pictures.Listening());
    StartServer();
    StartClient(false, {"--graph", pictures.Base()});
    Run(ToRoomList() + "state\n", 60s);
    const long before = MemoryKiB("VmRSS");
    // The busiest room: nine bots, nine pictures at once.
    Run(Join(0, 304) + "state\n");
    const auto end = Clock::now() + 8s;
    double slowest = 0;
    int rounds = 0;
    while (Clock::now() < end) {
        const auto asked = Clock::now();
        auto state = Run("wait 0.05\nstate\n", 10s);
        slowest = std::max(slowest, SecondsSince(asked));
        ASSERT_TRUE(state.contains("TcpWeb")) << "the game stopped answering";
        ++rounds;
    }
    const long after = MemoryKiB("VmRSS");
    const long peak = MemoryKiB("VmHWM");
    EXPECT_GE(pictures.Requests(), 1) << "no picture was asked for";
    EXPECT_LT(slowest, 1.0) << "a frame took too long";
    EXPECT_TRUE(Run("dump DialogGame\n").value("active", false));
    RecordProperty("slowest_answer_s", std::to_string(slowest));
    RecordProperty("rss_growth_kib", std::to_string(after - before));
    std::printf("%s: %d requests, %d rounds, slowest answer %.3f s, memory %ld -> %ld KiB (peak %ld)\n",
                GetParam().Name, pictures.Requests(), rounds, slowest, before, after, peak);
    if (TestSupport::kAddressSanitizer)
        GTEST_SKIP() << "the game stayed responsive; its memory is not measured under AddressSanitizer, "
                        "whose quarantine keeps the freed bodies (the default build measures it)";
    EXPECT_LT(after - before, 64 * 1024)
        << "resident memory grew from " << before << " KiB to " << after << " KiB";
}

INSTANTIATE_TEST_SUITE_P(Faults, PictureServerEndToEnd,
                         ::testing::Values(PictureCase{"Garbage", FaultHttpServer::Fault::Garbage},
                                           PictureCase{"FiftyMegabytes", FaultHttpServer::Fault::HugeBody},
                                           PictureCase{"HugeImageHeader", FaultHttpServer::Fault::HugeImage},
                                           PictureCase{"Trickle", FaultHttpServer::Fault::Trickle}),
                         [](const auto& info) { return std::string(info.param.Name); });

} // namespace
