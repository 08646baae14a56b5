/*
 * Checks the development server's red-envelope service, first by calling it directly and then over
 * real WebSocket connections. The service has its own link but works on the accounts of the game
 * server: a player signs in there first, then draws are asked for by account id, and a prize is
 * credited to the account and announced on the game connection. The draws left are kept per
 * account in seven classes. Most tests follow the order Start, SignIn, Ask.
 */
#include "devserver/DevEnvelope.h"
#include "devserver/DevGame.h"
#include "devserver/DevHub.h"
#include "devserver/DevServer.h"
#include "support/WsTestClient.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

// Stands in for a connection: lines sent to it are collected in Sent for the test to read, and a
// close is ignored.
class EnvelopePeer : public DevPeer {
  public:
    EnvelopePeer(std::uint64_t id, int server) : mId(id), mServer(server) {}
    std::uint64_t PeerId() const override { return mId; }
    int Server() const override { return mServer; }
    void Send(const std::string& line) override { Sent.push_back(line); }
    void Close(int, const std::string&) override {}
    std::vector<std::string> Sent;

  private:
    std::uint64_t mId;
    int mServer;
};

// Splits as the game server does and copies each piece into a string of its own, so the result
// outlives the line it came from. A closing '#' leaves one empty field at the end.
std::vector<std::string> Fields(const std::string& line) {
    std::vector<std::string> out;
    for (auto field : DevGame::Split(line))
        out.emplace_back(field);
    return out;
}

// Builds settings from a list of counts. A list that cannot be read fails the test through
// EXPECT_TRUE but still returns, so the failure is reported with the text that caused it.
DevEnvelopeSettings Draws(const std::string& counts, std::uint64_t seed = 1) {
    DevEnvelopeSettings settings;
    EXPECT_TRUE(settings.ReadDraws(counts, nullptr)) << counts;
    settings.Seed = seed;
    return settings;
}

// A first server with signed-in players and the red-envelope server beside it.
class DevEnvelopeTest : public ::testing::Test {
  protected:
    void Start(const DevEnvelopeSettings& settings) {
        // The game comes first because the envelope server is constructed on a reference to it.
        // Calling Start again gives new accounts and full draw counts.
        mGame = std::make_unique<DevGame>(DevGameSettings{});
        mEnvelope = std::make_unique<DevEnvelope>(settings, *mGame);
    }
    // Signs `id` in on the first server; its connection stays open.
    EnvelopePeer& SignIn(const std::string& id) {
        auto peer = std::make_unique<EnvelopePeer>(mNext++, 0);
        mGame->OnConnect(*peer);
        mGame->OnLine(*peer, "LOGIN#" + id + "#Name" + id + "#1.0.0#");
        // Drops the greeting and sign-in replies, so whatever is in Sent later was pushed by the
        // action under test.
        peer->Sent.clear();
        // Peers are held by pointer, so the reference returned here stays good when a later
        // sign-in makes the vector grow.
        mPeers.push_back(std::move(peer));
        return *mPeers.back();
    }
    std::string Ask(const std::string& line) {
        // Cleared before each request, so an answer left from the last one cannot pass for a new
        // one. The text "(nothing)" stands for a request that got no reply.
        mLink.Sent.clear();
        mEnvelope->OnLine(mLink, line);
        return mLink.Sent.empty() ? std::string("(nothing)") : mLink.Sent.back();
    }
    // The id must have signed in, as the account found is used without a check.
    std::int64_t Money(const std::string& id) { return mGame->Accounts().Find(id)->Money; }

    std::unique_ptr<DevGame> mGame;
    std::unique_ptr<DevEnvelope> mEnvelope;
    std::vector<std::unique_ptr<EnvelopePeer>> mPeers;
    EnvelopePeer mLink{999, DevHub::EnvelopeServer};
    std::uint64_t mNext = 1;
};

TEST(DevEnvelopeSettingsTest, DrawsAreReadAsUpToSevenCounts) {
    struct Case {
        const char* Text;
        bool Ok;
        DevEnvelope::Counts Counts;
    };
    // Short lists are filled up with zeros, so "3,2,1" leaves the last four classes empty. An
    // eighth count, an empty item, a sign or a trailing space rejects the whole list.
    const Case cases[] = {
        {"3,2,1", true, {3, 2, 1, 0, 0, 0, 0}},
        {"0", true, {0, 0, 0, 0, 0, 0, 0}},
        {"1,2,3,4,5,6,7", true, {1, 2, 3, 4, 5, 6, 7}},
        {"1,2,3,4,5,6,7,8", false, {}},
        {"", false, {}},
        {"3,,1", false, {}},
        {"-1", false, {}},
        {"two", false, {}},
        {"3,2 ", false, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Text);
        DevEnvelopeSettings settings;
        const auto before = settings.Draws;
        std::string error;
        EXPECT_EQ(settings.ReadDraws(c.Text, &error), c.Ok);
        // A rejected list must leave the earlier draws whole, so a half-read "3,,1" may not have
        // changed the first count.
        EXPECT_EQ(settings.Draws, c.Ok ? c.Counts : before) << "a bad list changes nothing";
        EXPECT_EQ(error.empty(), c.Ok);
    }
}

TEST_F(DevEnvelopeTest, GreetsAndAnswersPings) {
    Start({});
    mEnvelope->OnConnect(mLink);
    EXPECT_EQ(mLink.Sent, std::vector<std::string>{"ANGPOA-CONNECTED"});
    EXPECT_EQ(Ask("PING"), "PING");
    EXPECT_EQ(Ask("WHATEVER#1#"), "(nothing)");
}

TEST_F(DevEnvelopeTest, CountsAreKeptPerAccount) {
    Start(Draws("3,2,1"));
    SignIn("AD1");
    SignIn("10002");
    EXPECT_EQ(Ask("CHECKCOUNT#AD1#"), "ANGPOA-CHECKCOUNT#1#AD1#3#2#1#0#0#0#0#");
    // Class 90 is the second of the seven, so 3,2,1 becomes 3,1,1. The reply is not looked at
    // here, only its effect on the counts.
    Ask("GETANGPOA#AD1#90#");
    EXPECT_EQ(Ask("CHECKCOUNT#AD1#"), "ANGPOA-CHECKCOUNT#1#AD1#3#1#1#0#0#0#0#");
    EXPECT_EQ(Ask("CHECKCOUNT#10002#"), "ANGPOA-CHECKCOUNT#1#10002#3#2#1#0#0#0#0#")
        << "another account's own";
    EXPECT_EQ(Ask("CHECKCOUNT#NOBODY#"), "ANGPOA-CHECKCOUNT#0#") << "never signed in";
    EXPECT_EQ(Ask("CHECKCOUNT#"), "ANGPOA-CHECKCOUNT#0#");
}

TEST_F(DevEnvelopeTest, NoDrawsGiveStatusZero) {
    Start(Draws("0"));
    SignIn("AD1");
    // An account with no draws left gets the same status 0 as an unknown one, with no id or counts
    // after it.
    EXPECT_EQ(Ask("CHECKCOUNT#AD1#"), "ANGPOA-CHECKCOUNT#0#");
    EXPECT_EQ(Ask("GETANGPOA#AD1#50#"), "ANGPOA-GIVEANGPOA#0#");
}

TEST_F(DevEnvelopeTest, ADrawTakesOneFromItsClassAndCreditsThePrize) {
    Start(Draws("3,2,1"));
    EnvelopePeer& game = SignIn("AD1");
    const std::int64_t before = Money("AD1");
    // The reply is the command, the status, the account, seven remaining counts, then the kind and
    // the amount of the prize, at indexes 10 and 11. Class 100 is the third, so its single draw
    // goes from 1 to 0.
    const auto f = Fields(Ask("GETANGPOA#AD1#100#"));
    ASSERT_EQ(f.size(), 13u) << "twelve fields and the closing '#'";
    EXPECT_EQ(f[0], "ANGPOA-GIVEANGPOA");
    EXPECT_EQ(f[1], "1");
    EXPECT_EQ(f[2], "AD1");
    EXPECT_EQ(std::vector<std::string>(f.begin() + 3, f.begin() + 10),
              (std::vector<std::string>{"3", "2", "0", "0", "0", "0", "0"}));
    const int kind = std::stoi(f[10]);
    const std::int64_t amount = std::stoll(f[11]);
    const auto table = DevEnvelope::PrizeTable(100);
    EXPECT_TRUE(
        std::any_of(table.begin(), table.end(),
                    [&](const DevEnvelope::Prize& p) { return p.Kind == kind && p.Amount == amount; }))
        << kind << " " << amount;
    EXPECT_EQ(Money("AD1"), before + amount);
    // The player's game connection hears of the new chips at once.
    ASSERT_EQ(game.Sent.size(), 1u);
    const auto info = Fields(game.Sent[0]);
    EXPECT_EQ(info[0], "USERINFO2");
    EXPECT_EQ(info[2], std::to_string(before + amount));
}

TEST_F(DevEnvelopeTest, ADrawWithNothingLeftInItsClassIsRefused) {
    Start(Draws("1,0,0,0,0,0,1"));
    SignIn("AD1");
    // Uses up the only draw of class 50, leaving one in class 1000. The refusals below can then be
    // told apart from an account that has run out altogether.
    ASSERT_EQ(Fields(Ask("GETANGPOA#AD1#50#"))[1], "1");
    const std::int64_t money = Money("AD1");
    struct Case {
        const char* Request;
        const char* Why;
    };
    const Case cases[] = {
        {"GETANGPOA#AD1#50#", "used up"},       {"GETANGPOA#AD1#90#", "never had any"},
        {"GETANGPOA#AD1#77#", "no such class"}, {"GETANGPOA#AD1#fifty#", "not a number"},
        {"GETANGPOA#AD1#", "no class"},         {"GETANGPOA#NOBODY#1000#", "never signed in"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Ask(c.Request), "ANGPOA-GIVEANGPOA#0#") << c.Why;
    EXPECT_EQ(Money("AD1"), money) << "nothing credited";
    // The status is still 1, because one class has a draw left. It turns to 0 only after the class
    // 1000 draw that follows.
    EXPECT_EQ(Ask("CHECKCOUNT#AD1#"), "ANGPOA-CHECKCOUNT#1#AD1#0#0#0#0#0#0#1#");
    ASSERT_EQ(Fields(Ask("GETANGPOA#AD1#1000#"))[1], "1");
    EXPECT_EQ(Ask("CHECKCOUNT#AD1#"), "ANGPOA-CHECKCOUNT#0#") << "the last draw taken";
}

TEST_F(DevEnvelopeTest, PrizesFollowTheSeedAndStayWithinTheirClass) {
    // Kind and amount of each of 40 draws in class `moneyClass`.
    auto run = [this](std::uint64_t seed, int moneyClass) {
        // Every run starts a new server with its own seed. Forty draws are stocked in each class,
        // exactly as many as are taken, so none should be refused.
        Start(Draws("40,40,40,40,40,40,40", seed));
        SignIn("AD1");
        std::vector<std::pair<int, std::int64_t>> prizes;
        for (int i = 0; i < 40; ++i) {
            const auto f = Fields(Ask("GETANGPOA#AD1#" + std::to_string(moneyClass) + "#"));
            // A refusal ends the run early, and the short list then fails the size check outside
            // instead of breaking on a missing field.
            if (f.size() < 12 || f[1] != "1") return prizes;
            prizes.emplace_back(std::stoi(f[10]), std::stoll(f[11]));
        }
        return prizes;
    };
    for (int moneyClass : DevEnvelopeSettings::Classes) {
        SCOPED_TRACE(moneyClass);
        const auto prizes = run(7, moneyClass);
        ASSERT_EQ(prizes.size(), 40u);
        EXPECT_EQ(run(7, moneyClass), prizes) << "the same seed draws the same prizes";
        // Seeds 7 and 8 are compared over forty draws, since a single draw could well match by
        // chance.
        EXPECT_NE(run(8, moneyClass), prizes) << "another seed draws others";
        const auto table = DevEnvelope::PrizeTable(moneyClass);
        for (const auto& [kind, amount] : prizes)
            EXPECT_TRUE(std::any_of(table.begin(), table.end(),
                                    [&](const auto& p) { return p.Kind == kind && p.Amount == amount; }))
                << kind << " " << amount;
        std::vector<int> kinds;
        for (const auto& prize : prizes)
            kinds.push_back(prize.first);
        // The checks above would also pass if one prize came out every time; two different kinds
        // among forty rule that out.
        EXPECT_GE(std::set<int>(kinds.begin(), kinds.end()).size(), 2u) << "a draw, not a constant";
    }
    // Dearer classes pay more.
    for (std::size_t i = 1; i < DevEnvelopeSettings::Classes.size(); ++i)
        EXPECT_GT(DevEnvelope::PrizeTable(DevEnvelopeSettings::Classes[i]).front().Amount,
                  DevEnvelope::PrizeTable(DevEnvelopeSettings::Classes[i - 1]).front().Amount);
    // A class that does not exist yields an empty table, so a caller must test for that before
    // taking its first entry.
    EXPECT_TRUE(DevEnvelope::PrizeTable(60).empty());
}

TEST(DevEnvelopeServerTest, ListensOnItsOwnPortAndCreditsTheGameAccount) {
    DevServer server;
    DevServerConfig config;
    // Port 0 lets the system choose a free one, so the test does not collide with a server already
    // running. The ports in use are therefore read back from the server.
    config.FirstPort = 0;
    config.EphemeralGamePorts = true;
    config.Envelope.Draws = {1, 0, 0, 0, 0, 0, 0};
    ASSERT_TRUE(server.Start(config));
    ASSERT_GT(server.EnvelopePort(), 0);
    const auto lines = server.PortLines();
    EXPECT_NE(std::find(lines.begin(), lines.end(), "envelope " + std::to_string(server.EnvelopePort())),
              lines.end());

    WsTestClient first;
    ASSERT_TRUE(first.Connect("127.0.0.1", server.FirstPort()));
    ASSERT_EQ(first.Read().value_or("(none)"), "LOGIN");
    // The sign-in must come before any envelope request, because it creates the account the
    // envelope server looks up. This connection is also the one told of the new chips later.
    ASSERT_TRUE(first.Send("LOGIN#AD77#Guest#1.0#"));
    ASSERT_TRUE(first.ReadCommand("USERINFO").has_value());

    WsTestClient envelope;
    ASSERT_TRUE(envelope.Connect("127.0.0.1", server.EnvelopePort()));
    EXPECT_EQ(envelope.Read().value_or("(none)"), "ANGPOA-CONNECTED");
    ASSERT_TRUE(envelope.Send("PING"));
    EXPECT_EQ(envelope.Read().value_or("(none)"), "PING");
    ASSERT_TRUE(envelope.Send("CHECKCOUNT#AD77#"));
    EXPECT_EQ(envelope.Read().value_or("(none)"), "ANGPOA-CHECKCOUNT#1#AD77#1#0#0#0#0#0#0#");
    ASSERT_TRUE(envelope.Send("GETANGPOA#AD77#50#"));
    const auto draw = Fields(envelope.Read().value_or("(none)"));
    ASSERT_GE(draw.size(), 12u);
    EXPECT_EQ(draw[1], "1");
    const auto info = first.ReadCommand("USERINFO2");
    ASSERT_TRUE(info.has_value()) << "the new chips pushed to the game connection";
    // The account is new, so its balance after the draw is the starting chips plus the amount in
    // the reply.
    EXPECT_EQ(Fields(*info)[2], std::to_string(config.StartingChips + std::stoll(draw[11])));

    // Silent: the envelope server holds its tongue like the others.
    server.SetSilent(true);
    ASSERT_TRUE(envelope.Send("PING"));
    // Silence can only be shown by waiting, so this read uses up its full 300 ms when the test
    // passes.
    EXPECT_FALSE(envelope.Read(std::chrono::milliseconds(300)).has_value());
    server.SetSilent(false);
    EXPECT_TRUE(server.Stop());
}

} // namespace
