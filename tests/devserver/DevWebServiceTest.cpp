/*
 * Checks the web service's rankings, bonus codes and store answers by calling DevWebService and
 * DevGame directly, with WebPeer objects that record what is sent to them. Players sign in through
 * the game, requests go to the web service, and both work on the same accounts, so a test can
 * compare the reply with the money in the account. Only the last test opens sockets, to show that
 * a running DevServer offers the service on a port of its own.
 */
#include "devserver/DevGame.h"
#include "devserver/DevHub.h"
#include "devserver/DevServer.h"
#include "devserver/DevWebService.h"
#include "support/WsTestClient.h"
#include "webservice/WebService.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

// Stands in for a connection: it stores each line sent to it and ignores a close. The address
// matters, because the service uses it to link a web connection with a signed-in player.
class WebPeer : public DevPeer {
  public:
    WebPeer(std::uint64_t id, int server, std::string address = "10.0.0.1")
        : mId(id), mServer(server), mAddress(std::move(address)) {}
    std::uint64_t PeerId() const override { return mId; }
    int Server() const override { return mServer; }
    void Send(const std::string& line) override { Sent.push_back(line); }
    void Close(int, const std::string&) override {}
    std::string Address() const override { return mAddress; }
    // Returns the last line and drops all earlier ones too, so a test that needs the number of
    // lines must look at Sent. With nothing sent it gives a marker text, which makes a missing
    // answer fail the comparison.
    std::string Take() {
        std::string last = Sent.empty() ? std::string("(nothing)") : Sent.back();
        Sent.clear();
        return last;
    }
    std::vector<std::string> Sent;

  private:
    std::uint64_t mId;
    int mServer;
    std::string mAddress;
};

// Keeps empty fields, so a closing separator adds one: "A#B#" gives "A", "B" and "". The row
// counts below include that last field.
std::vector<std::string> SplitFields(const std::string& line, char separator = '#') {
    std::vector<std::string> out;
    size_t start = 0;
    while (true) {
        const size_t end = line.find(separator, start);
        // On the last field end is npos and the length becomes huge; substr then stops at the end
        // of the text.
        out.push_back(line.substr(start, end - start));
        if (end == std::string::npos) return out;
        start = end + 1;
    }
}

// The pass phrase and the vector must stay equal to those in Frame, or the service could not read
// the frames meant to be good.
DevWebSettings Web() {
    DevWebSettings web;
    web.BonusCommand = "GETBONUS";
    web.BonusPassword = "harlowpine-test-pass";
    web.BonusIV = "abcd1234efgh5678";
    web.Bonuses = {{"GOLD", 25000}, {"LUCKY7", 77777}};
    web.GooglePlayEnable = 1;
    web.Easy2PayReady = true;
    web.Easy2PayTRUE = true;
    return web;
}

// A first server with signed-in players and the web service beside it.
class DevWebServiceTest : public ::testing::Test {
  protected:
    DevWebServiceTest() : mGame(DevGameSettings{}), mWeb(Web(), mGame) {}

    // Signs `id` in on the first server from `address`; returns its player id.
    std::string SignIn(const std::string& id, const std::string& address = "10.0.0.1") {
        // Server 0 is the first server. The ids count up from 1 and so stay apart from mPeer's
        // 1000.
        auto peer = std::make_unique<WebPeer>(mNext++, 0, address);
        mGame.OnConnect(*peer);
        mGame.OnLine(*peer, "LOGIN#" + id + "#Name" + id + "#1.0.0#");
        mPeers.push_back(std::move(peer));
        // The account is looked up without a check, so the login just above must have created it.
        // The returned player id is not the account name: a bonus frame carries both.
        return mGame.Accounts().Find(id)->PlayerId;
    }
    // A bonus request frame as the client builds it.
    static std::string Frame(const std::string& plain, const std::string& pass = "harlowpine-test-pass") {
        // Encrypts with the client's WebService code, so these tests also show that the service
        // can read what the client produces. Building the string from a range keeps zero bytes, at
        // which a C string would end.
        const auto bytes = WebService::Utf32Le(WebService::EncryptString(plain, pass, "abcd1234efgh5678"));
        return std::string(bytes.begin(), bytes.end());
    }
    std::string Ask(const std::string& line) {
        mWeb.OnLine(mPeer, line);
        return mPeer.Take();
    }

    // Must stay above mWeb: members are built in the order of declaration, and mWeb's constructor
    // takes the game.
    DevGame mGame;
    DevWebService mWeb;
    WebPeer mPeer{1000, DevHub::WebServer};
    // Holds the peers by pointer so that they keep their address while the vector grows. The game
    // sends to a signed-in peer later on, so they must also live on after SignIn returns.
    std::vector<std::unique_ptr<WebPeer>> mPeers;
    std::uint64_t mNext = 1;
};

TEST_F(DevWebServiceTest, RanksThirtyByChipsWithTheRealPlayersAmongTheBots) {
    SignIn("10001234");
    mGame.SetMoney("10001234", 99'000'000'000LL);
    SignIn("AD55");
    // The guest has twice the chips of the other player and would come first if guests were
    // ranked.
    mGame.SetMoney("AD55", 199'000'000'000LL);
    const auto rows = SplitFields(mWeb.TopMoney());
    ASSERT_EQ(rows.front(), "WEBSERVICE-TOPMONEY");
    // One command word, 30 rows and the empty field after the last '#' make 32.
    ASSERT_EQ(rows.size(), 32u) << "30 rows and the closing field";
    const auto first = SplitFields(rows[1], '&');
    EXPECT_EQ(first, (std::vector<std::string>{"0", "10001234", "1", "99000000000", "Name10001234"}));
    for (size_t i = 1; i <= 30; ++i) {
        const auto row = SplitFields(rows[i], '&');
        ASSERT_EQ(row.size(), 5u) << rows[i];
        // Ranks count from 0 while the rows start at index 1, after the command word.
        EXPECT_EQ(row[0], std::to_string(i - 1));
        EXPECT_EQ(row[1].find("AD"), std::string::npos) << "no guests";
        // Row 1 has no row before it to compare with. Equal amounts may follow each other.
        if (i > 1) {
            EXPECT_LE(std::stoll(row[3]), std::stoll(SplitFields(rows[i - 1], '&')[3]));
        }
    }
    EXPECT_EQ(Ask("TOPMONEY#"), mWeb.TopMoney());
}

TEST_F(DevWebServiceTest, RanksByLevelWithTheRealLevel) {
    SignIn("10001234");
    mGame.SetLevel("10001234", 500);
    const auto rows = SplitFields(Ask("TOPLEVEL#"));
    ASSERT_EQ(rows.front(), "WEBSERVICE-TOPLEVEL");
    ASSERT_GE(rows.size(), 31u);
    EXPECT_EQ(SplitFields(rows[1], '&')[1], "10001234");
    EXPECT_EQ(SplitFields(rows[1], '&')[2], "500");
    // Starts at 2 because each row is compared with the one before, and index 0 holds the command
    // word.
    for (size_t i = 2; i <= 30; ++i)
        EXPECT_LE(std::stoi(SplitFields(rows[i], '&')[2]), std::stoi(SplitFields(rows[i - 1], '&')[2]));
}

TEST_F(DevWebServiceTest, TheBonusButtonIsForSignedInPlayers) {
    EXPECT_EQ(Ask("OPENBONUS#"), "OPENBONUS#0#") << "nobody signed in from there";
    SignIn("AD55");
    // A guest at the same address does not switch the button on; the account 10001234 does.
    EXPECT_EQ(Ask("OPENBONUS#"), "OPENBONUS#0#");
    SignIn("10001234");
    EXPECT_EQ(Ask("OPENBONUS#"), "OPENBONUS#1#");
    SignIn("AD77", "10.0.0.2");
    EXPECT_EQ(Ask("OPENBONUS#"), "OPENBONUS#1#") << "another address";
}

TEST_F(DevWebServiceTest, ACodeIsCreditedOncePerAccount) {
    const std::string id = SignIn("10001234");
    const std::string other = SignIn("10005678");
    const auto money = [&](const std::string& who) { return mGame.Accounts().Find(who)->Money; };
    const std::int64_t before = money("10001234");
    struct Case {
        std::string Frame;
        std::string Reply;
        std::int64_t Credit;
    };
    // The rows run in order on one account. The second GOLD differs only in its time and is still
    // refused, so a code counts once per account and not once per frame. Frames that fail an early
    // check are answered with account 0, while an unknown code still names the account.
    const Case cases[] = {
        {Frame("GETBONUS#" + id + "#10001234#GOLD#01/02/27 10:11:12#"), "WEBSERVICE-BONUS#10001234#OK#25000#",
         25000},
        {Frame("GETBONUS#" + id + "#10001234#GOLD#01/02/27 10:11:13#"), "WEBSERVICE-BONUS#10001234#READY#0#",
         0},
        {Frame("GETBONUS#" + id + "#10001234#SILVER#t#"), "WEBSERVICE-BONUS#10001234#NO#0#", 0},
        {Frame("GETBONUS#" + id + "#10001234#LUCKY7#t#"), "WEBSERVICE-BONUS#10001234#OK#77777#", 77777},
        // Wrong pass phrase, wrong command word, another player's number, garbage.
        {Frame("GETBONUS#" + id + "#10001234#GOLD#t#", "other pass"), "WEBSERVICE-BONUS#0#NO#0#", 0},
        {Frame("GIMME#" + id + "#10001234#GOLD#t#"), "WEBSERVICE-BONUS#0#NO#0#", 0},
        {Frame("GETBONUS#" + other + "#10001234#GOLD#t#"), "WEBSERVICE-BONUS#0#NO#0#", 0},
        {std::string("ABCD", 4), "WEBSERVICE-BONUS#0#NO#0#", 0},
        {std::string(), "WEBSERVICE-BONUS#0#NO#0#", 0},
    };
    // A running total, so a wrong credit shows at the row that caused it. The accepted codes add
    // 25000 + 77777 = 102777 in all.
    std::int64_t expected = before;
    for (const auto& c : cases) {
        mWeb.OnBinary(mPeer, c.Frame);
        EXPECT_EQ(mPeer.Take(), c.Reply);
        expected += c.Credit;
        EXPECT_EQ(money("10001234"), expected) << c.Reply;
    }
    // The same code is still there for another account.
    mWeb.OnBinary(mPeer, Frame("GETBONUS#" + other + "#10005678#GOLD#t#"));
    EXPECT_EQ(mPeer.Take(), "WEBSERVICE-BONUS#10005678#OK#25000#");
}

TEST_F(DevWebServiceTest, TheCreditReachesTheGameLinkAtOnce) {
    const std::string id = SignIn("10001234");
    // The peer signed in last is this player's link to the first server, not the web connection
    // that sends the code.
    auto& first = *mPeers.back();
    // Removes the lines from the sign-in, so that the count below covers only what the bonus
    // sends.
    first.Sent.clear();
    mWeb.OnBinary(mPeer, Frame("GETBONUS#" + id + "#10001234#GOLD#t#"));
    ASSERT_EQ(first.Sent.size(), 1u) << "the new amount goes out without being asked for";
    EXPECT_EQ(SplitFields(first.Sent[0])[0], "USERINFO2");
    EXPECT_EQ(SplitFields(first.Sent[0])[2], "75000") << "50,000 to start with and the bonus";
    first.Sent.clear();
    mWeb.OnBinary(mPeer, Frame("GETBONUS#" + id + "#10001234#GOLD#u#"));
    EXPECT_TRUE(first.Sent.empty()) << "a refused code credits nothing";
    // Asking for the amount shows that the account itself holds the money and that the pushed line
    // was not just a message.
    mGame.OnLine(first, "USERINFO2#");
    ASSERT_EQ(first.Sent.size(), 1u);
    EXPECT_EQ(SplitFields(first.Sent[0])[2], "75000") << "50,000 to start with and the bonus";
}

TEST_F(DevWebServiceTest, StoreFlagsPackChecksAndPurchases) {
    SignIn("10001234");
    // Web() switches three options on, and the answer has three fields set to 1.
    EXPECT_EQ(Ask("GOOGLEPLAYENABLE#"), "GOOGLEPLAY#1#1#0#1#0#");
    EXPECT_EQ(Ask("APPSTORE#"), "APPSTORE#0#");
    // The answer repeats the pack number after the verdict. Pack 70 is refused for a known player,
    // and pack 50 for an unknown one.
    EXPECT_EQ(Ask("GOOGLEPLAYCANBUY#10001234#50#"), "GOOGLEPLAYCANBUY#1#50#");
    EXPECT_EQ(Ask("GOOGLEPLAYCANBUY#10001234#70#"), "GOOGLEPLAYCANBUY#0#70#");
    EXPECT_EQ(Ask("GOOGLEPLAYCANBUY#nobody#50#"), "GOOGLEPLAYCANBUY#0#50#");
    const std::int64_t before = mGame.Accounts().Find("10001234")->Money;
    EXPECT_EQ(Ask("GOOGLEPLAYPURCHASEOK#10001234#150Baht#com.brindle.harlowpine.baht150#t#"),
              "GOOGLEPLAYBUY#1#");
    // The 150 baht pack is worth 1,500,000 chips.
    EXPECT_EQ(mGame.Accounts().Find("10001234")->Money, before + 1'500'000);
    EXPECT_EQ(Ask("GOOGLEPLAYPURCHASEOK#10001234#x#com.example.none#t#"), "GOOGLEPLAYBUY#0#");
    EXPECT_EQ(Ask("PING"), "PING");
}

TEST_F(DevWebServiceTest, AConfirmationSentAgainIsAnsweredAndCreditedOnce) {
    // The client did not hear the first answer (the link dropped) and sends
    // the same confirmation again, on the same or a new connection.
    SignIn("10001234");
    const std::int64_t before = mGame.Accounts().Find("10001234")->Money;
    const std::string confirmation =
        "GOOGLEPLAYPURCHASEOK#10001234#150Baht#com.brindle.harlowpine.baht150#04/01/27 17:03:21#";
    EXPECT_EQ(Ask(confirmation), "GOOGLEPLAYBUY#1#");
    EXPECT_EQ(Ask(confirmation), "GOOGLEPLAYBUY#1#");
    // A new connection with another id must not make the repeated confirmation count as new, so
    // the service cannot tell repeats by the link.
    WebPeer again(99, DevHub::WebServer);
    mWeb.OnLine(again, confirmation);
    EXPECT_EQ(again.Take(), "GOOGLEPLAYBUY#1#");
    EXPECT_EQ(mGame.Accounts().Find("10001234")->Money, before + 1'500'000) << "one credit";
    // Another purchase of the same pack, a moment later, is a purchase of its own.
    EXPECT_EQ(Ask("GOOGLEPLAYPURCHASEOK#10001234#150Baht#com.brindle.harlowpine.baht150#04/01/27 17:03:40#"),
              "GOOGLEPLAYBUY#1#");
    EXPECT_EQ(mGame.Accounts().Find("10001234")->Money, before + 3'000'000);
}

TEST_F(DevWebServiceTest, ReadsTheCipherFromTheClientsSettingsFile) {
    DevWebSettings web;
    std::string error;
    // HP_SOURCE_DIR has to be defined by the build, so that the settings file is found from
    // whatever directory the test runs in.
    ASSERT_TRUE(web.ReadCipher(std::string(HP_SOURCE_DIR) + "/assets/settings.toml", &error)) << error;
    EXPECT_FALSE(web.BonusCommand.empty());
    EXPECT_FALSE(web.BonusPassword.empty());
    EXPECT_EQ(web.BonusIV.size(), 16u);
    // Reuses the object filled by the first read, so the reason can be searched for the password
    // that was loaded.
    EXPECT_FALSE(web.ReadCipher("/nonexistent/settings.toml", &error));
    EXPECT_EQ(error.find(web.BonusPassword), std::string::npos) << "no secret in the reason";
}

TEST(DevWebServiceListener, AnswersOnItsOwnPort) {
    DevServer server;
    DevServerConfig config;
    config.FirstPort = 0;
    config.EphemeralGamePorts = true;
    ASSERT_TRUE(server.Start(config));
    // The system chose the port, so the test can only check that there is one and that PortLines
    // reports the same number.
    ASSERT_GT(server.WebPort(), 0);
    const auto lines = server.PortLines();
    EXPECT_NE(std::find(lines.begin(), lines.end(), "web " + std::to_string(server.WebPort())), lines.end());
    WsTestClient client;
    ASSERT_TRUE(client.Connect("127.0.0.1", server.WebPort()));
    // The service speaks only when asked.
    EXPECT_FALSE(client.Read(std::chrono::milliseconds(300)).has_value());
    ASSERT_TRUE(client.Send("PING"));
    EXPECT_EQ(client.Read().value_or("(none)"), "PING");
    ASSERT_TRUE(client.Send("TOPMONEY#"));
    const auto top = client.Read().value_or("(none)");
    // rfind with position 0 looks only at the start, so this is a prefix test: the answer must
    // open with the row of rank 0.
    EXPECT_EQ(top.rfind("WEBSERVICE-TOPMONEY#0&", 0), 0u) << top;
    server.Stop();
}

} // namespace
