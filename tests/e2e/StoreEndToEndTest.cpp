// The real client, headless, signed in with the Facebook stand-in against the
// development server with its shop on: a pack bought on the store sheet is
// credited by the web service, and a top-up channel opens the payment page
// (logged, headless) that the server's stand-in shows with the order.
#include "support/Deadline.h"
#include "support/DevServerChild.h"
#include "support/Process.h"
#include "support/TempDir.h"

#include <boost/asio/connect.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/read.hpp>
#include <boost/asio/write.hpp>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <thread>

namespace {
namespace fs = std::filesystem;
using namespace std::chrono_literals;
using TestSupport::DevServerChild;
using TestSupport::Process;

constexpr auto kStoreBound = 90s;

// Starts by waiting for DialogLogoGame, so the same text works both at launch and after the client
// has come back to the sign-in screen; the purchase test uses it twice. It ends on ButtonShop
// rather than on the bar as a whole because that button is what the scripts click next. As a plain
// char pointer it needs the std::string wrapper before a literal can be added to it.
const char* const kSignIn = "until DialogLogoGame active 15\n"
                            "click DialogLogoGame/GoogleButton/ButtonLoginFacebook\n"
                            "until FacebookLoginDialog active 10\n"
                            "click FacebookLoginDialog/Box/ButtonContinue\n"
                            "until DialogTopBar/Bar/ButtonShop active 15\n";
const std::string kShop = "DialogShop/Box/ButtonMoneyRefill";

// A plain GET of the stand-in; the whole answer, headers included.
std::string HttpGet(int port, const std::string& target) {
    namespace net = boost::asio;
    // Only blocking calls are made on the socket, so the context never has to be run. A failed
    // connect or write throws and fails the test.
    net::io_context io;
    net::ip::tcp::socket socket(io);
    socket.connect({net::ip::make_address("127.0.0.1"), static_cast<unsigned short>(port)});
    // Connection: close matters here: the read below has no length to stop at and ends when the
    // server closes the connection.
    const std::string request = "GET " + target + " HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n";
    net::write(socket, net::buffer(request));
    std::string answer;
    boost::system::error_code ec;
    // Reads until an error, and the normal error is end of file. Passing ec keeps that from being
    // thrown; whatever arrived by then is the answer.
    net::read(socket, net::dynamic_buffer(answer), ec);
    return answer;
}

// The last line of the client's output that is a JSON object.
nlohmann::json LastJson(const std::string& out) {
    // Starting from an empty object means output without any JSON object yields {} rather than a
    // null value.
    nlohmann::json last = nlohmann::json::object();
    std::istringstream in(out);
    for (std::string line; std::getline(in, line);) {
        // The false turns parse exceptions off, so an ordinary log line becomes a discarded value
        // and is skipped. A line holding just 123 does parse, which is why is_object is tested
        // too.
        auto j = nlohmann::json::parse(line, nullptr, false);
        if (!j.is_discarded() && j.is_object()) last = std::move(j);
    }
    return last;
}

// Gives each test its own server and data folder, so chips bought in one test cannot change the
// balance another expects.
class StoreEndToEnd : public ::testing::Test {
  protected:
    void SetUp() override {
        // A fatal failure in SetUp keeps the test body from running, so the tests may use mServer
        // and mHttp without checking them again.
        ASSERT_TRUE(fs::exists(HP_CLIENT_BIN)) << HP_CLIENT_BIN;
        mServer = std::make_unique<DevServerChild>(
            std::vector<std::string>{"--shop", "--google-play", "1", "--starting-level", "2"});
        ASSERT_TRUE(mServer->Ready()) << mServer->Error();
        mHttp = mServer->Port("http");
    }
    // The client on a data folder of this test's own: its prefs (and any
    // purchase confirmation waiting there) are nobody else's.
    std::unique_ptr<Process> RunClient(const std::string& script) {
        const std::string path = mDir / "store.script";
        // The unnamed stream is destroyed at the end of this statement, which flushes and closes
        // the script before the client is started to read it.
        std::ofstream(path) << script;
        const std::string base = "http://127.0.0.1:" + std::to_string(mHttp);
        // Going through env sets the data folder for the client alone and leaves the test
        // process's environment as it was. The graph and top-up addresses share the server's http
        // port, while the web service has a port of its own.
        return Process::Spawn({"/usr/bin/env", "HARLOWPINE_DATA_DIR=" + mDir.Path(), HP_CLIENT_BIN,
                               "--headless", "--server", mServer->Address(), "--graph", base, "--topup", base,
                               "--web", "127.0.0.1:" + std::to_string(mServer->Port("web")), "--script",
                               path});
    }
    // Keeps failure messages readable by showing the last 4000 characters: a text of 5000 starts
    // at 1000. The size test comes first because the subtraction is unsigned and would wrap on a
    // shorter text.
    static std::string Tail(const std::string& text) {
        return text.substr(text.size() > 4000 ? text.size() - 4000 : 0);
    }

    // Declared before mServer, so it is destroyed after it and the folder outlasts the server.
    TestSupport::TempDir mDir{"hp-store-e2e"};
    std::unique_ptr<DevServerChild> mServer;
    int mHttp = 0;
};

TEST_F(StoreEndToEnd, APackBoughtOnTheStoreSheetIsCreditedAfterSigningInAgain) {
    auto client = RunClient(std::string(kSignIn) +
                            "until DialogTopBar/Bar/PlayerSummary/LabelMoneyLobby text=50,000 10\n"
                            "click DialogTopBar/Bar/ButtonShop\n"
                            "until DialogShop active 5\n"
                            // the store flags arrive from the web service
                            "wait 2\n"
                            "click " +
                            kShop +
                            "/Panel1/GooglePanel/ButtonChip2\n"
                            "until StoreSheet active 10\n"
                            "click StoreSheet/Sheet/ButtonBuy\n"
                            "until PanelReStart active 15\n"
                            "until DialogLogoGame active 10\n"
                            "until PanelReStart inactive 10\n" +
                            kSignIn +
                            "until DialogTopBar/Bar/PlayerSummary/LabelMoneyLobby text=1.55M 20\n"
                            "state\n"
                            "quit\n");
    ASSERT_TRUE(client);
    const auto status = client->WaitOrKill(kStoreBound);
    ASSERT_TRUE(status) << Tail(client->Stderr());
    ASSERT_EQ(*status, 0) << Tail(client->Stderr());
    const std::string log = mServer->Log();
    EXPECT_NE(log.find("[web] <- GOOGLEPLAYPURCHASEOK#10001234#150Baht#com.brindle.harlowpine.baht150#"),
              std::string::npos)
        << Tail(log);
    EXPECT_NE(log.find("bought com.brindle.harlowpine.baht150: 1500000 chips"), std::string::npos)
        << Tail(log);
    const auto state = LastJson(client->Stdout());
    EXPECT_EQ(state["GameManager"]["Money"], 1550000) << client->Stdout();
    EXPECT_EQ(state["GameManager"]["FacebookID"], "10001234");
}

TEST_F(StoreEndToEnd, ATopUpChannelOpensThePaymentPageWithTheOrder) {
    auto client = RunClient(std::string(kSignIn) +
                            "click DialogTopBar/Bar/ButtonShop\n"
                            "until DialogShop active 5\n"
                            "click " +
                            kShop + "/ButtonAIS\n" + "click " + kShop +
                            "/Panel2/PanelChannel/ButtonTopUp\n"
                            "until DialogLogoGame active 10\n"
                            "wait 1.5\n"
                            "state\n"
                            "quit\n");
    ASSERT_TRUE(client);
    const auto status = client->WaitOrKill(kStoreBound);
    ASSERT_TRUE(status) << Tail(client->Stderr());
    ASSERT_EQ(*status, 0) << Tail(client->Stderr());
    // The status page said "1"; headless, the address is logged instead of opened.
    const std::string port = std::to_string(mHttp);
    const std::regex opened(
        "OpenUrl: (http://127\\.0\\.0\\.1:" + port +
        "/web/index\\.php\\?r=site/index&merchantid=100200&mref_id=M([0-9]{18}AN100001)"
        "&gameid=20&cus_id=10001234&channel=12call&back_url=http%3A%2F%2F127\\.0\\.0\\.1%3A" +
        port + "%2Fppp%2FMerchant_site_back\\.aspx) \\(headless: no browser\\)");
    std::smatch m;
    const std::string err = client->Stderr();
    ASSERT_TRUE(std::regex_search(err, m, opened)) << Tail(err);
    EXPECT_NE(mServer->Log().find("GET /onetocall.php -> 200"), std::string::npos);
    // The player is back on the sign-in screen with both links closed.
    const auto state = LastJson(client->Stdout());
    EXPECT_FALSE(state["TcpWeb"]["IsConnect"].get<bool>()) << client->Stdout();
    EXPECT_FALSE(state["WebService"]["IsConnect"].get<bool>());
    EXPECT_EQ(state["GameManager"]["LogDeck"], "0,0");
    const std::string url = m[1];
    const std::string page = HttpGet(mHttp, url.substr(url.find("/web/")));
    EXPECT_NE(page.find("200 OK"), std::string::npos) << page;
    EXPECT_NE(page.find("<td id=\"mref_id\">M" + std::string(m[2]) + "</td>"), std::string::npos) << page;
    EXPECT_NE(page.find("<td id=\"channel\">12call</td>"), std::string::npos);
}

} // namespace

namespace {

// The client killed (SIGKILL) at a moment after Buy or after Pay later on
// the store sheet, then started again on the same data folder: the purchase
// is credited exactly once. Buy's points count from the moment the store has
// taken the payment (its "bought" line). HP_STORE_KILL_POINTS ("0,25,...",
// milliseconds after Buy) runs other points by hand.
struct KillPoint {
    bool Later = false;
    int Ms = 0;
};

std::string Name(const ::testing::TestParamInfo<KillPoint>& info) {
    return std::string(info.param.Later ? "PayLater" : "Buy") + std::to_string(info.param.Ms) + "ms";
}

std::vector<KillPoint> KillPoints() {
    std::vector<KillPoint> points;
    if (const char* listed = std::getenv("HP_STORE_KILL_POINTS"); listed && *listed) {
        std::istringstream in(listed);
        for (std::string ms; std::getline(in, ms, ',');)
            points.push_back({false, std::atoi(ms.c_str())});
        return points;
    }
    return {{false, 0}, {false, 30}, {false, 300}, {true, 2000}};
}

class PurchaseKill : public StoreEndToEnd, public ::testing::WithParamInterface<KillPoint> {
  protected:
    std::string Prefs() {
        std::ifstream in(mDir / "prefs.json");
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }
    // Nothing left to confirm: no confirmation waiting, no transaction held.
    bool Settled() {
        const auto prefs = nlohmann::json::parse(Prefs(), nullptr, false);
        if (!prefs.is_object()) return false;
        const auto empty = [&](const char* key) {
            const auto it = prefs.find(key);
            if (it == prefs.end() || !it->is_string()) return true;
            const auto list = nlohmann::json::parse(it->get<std::string>(), nullptr, false);
            return list.is_array() && list.empty();
        };
        return empty("PurchaseConfirmations") && empty("DesktopStoreTransactions");
    }
    int Credits() {
        const std::string log = mServer->Log();
        int n = 0;
        for (size_t at = log.find("bought com.brindle.harlowpine.baht150"); at != std::string::npos;
             at = log.find("bought com.brindle.harlowpine.baht150", at + 1))
            ++n;
        return n;
    }
};

TEST_P(PurchaseKill, EveryPurchaseIsCreditedOnceAfterARestart) {
    const KillPoint point = GetParam();
    const TestSupport::Deadline time(110s);
    auto first = RunClient(
        std::string(kSignIn) +
        "until DialogTopBar/Bar/PlayerSummary/LabelMoneyLobby text=50,000 10\n"
        "click DialogTopBar/Bar/ButtonShop\n"
        "until DialogShop active 5\n"
        "wait 2\n"
        "click " +
        kShop +
        "/Panel1/GooglePanel/ButtonChip2\n"
        "until StoreSheet active 10\n" +
        (point.Later ? "click StoreSheet/Sheet/ButtonLater\n" : "click StoreSheet/Sheet/ButtonBuy\n") +
        "wait 60\n");
    ASSERT_TRUE(first);
    const std::string mark =
        point.Later ? "desktop store: 150Baht deferred" : "desktop store: 150Baht bought";
    ASSERT_TRUE(first->WaitForStderr(mark, time.Cap(45s))) << Tail(first->Stderr());
    std::this_thread::sleep_for(std::chrono::milliseconds(point.Ms));
    first->Kill();

    // Started again: it signs in and confirms what was left.
    auto second = RunClient(std::string(kSignIn) + "wait 100\n");
    ASSERT_TRUE(second);
    const auto until = std::chrono::steady_clock::now() + time.Cap(60s);
    while (!(Settled() && Credits() >= 1) && std::chrono::steady_clock::now() < until && second->Running())
        std::this_thread::sleep_for(100ms);
    EXPECT_TRUE(Settled()) << Prefs() << "\n" << Tail(second->Stderr());
    // A moment more for a second credit, were one to come.
    std::this_thread::sleep_for(1s);
    second->Kill();
    EXPECT_EQ(Credits(), 1) << Tail(mServer->Log());
}

INSTANTIATE_TEST_SUITE_P(StoreEndToEnd, PurchaseKill, ::testing::ValuesIn(KillPoints()), Name);

} // namespace
