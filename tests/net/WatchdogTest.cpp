/*
 * Runs the link's watchdog on the game clock and checks when it pings, when it replaces the
 * connection and when silence ends the session. WatchdogCases repeats three tests for each set of
 * open screens, because the ping interval and the silence rule depend on what is showing;
 * WatchdogTest covers the count of unanswered pings. Time passes only through Frame and Advance,
 * and pings are found by comparing the count of sent messages before and after a frame.
 */
#include "core/DialogDocument.h"
#include "envelope/DialogAngPoa.h"
#include "lobby/DialogRanking.h"
#include "lobby/DialogRoom.h"
#include "lobby/DialogTopBar.h"
#include "net/NetFixture.h"
#include "seat/BunnyGirl.h"
#include "lobby/DialogProfile.h"
#include "store/DialogShop.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <ostream>

// A case's type is named outside the anonymous namespace: the fixture below,
// which has linkage, takes it as its parameter.
struct ScreenCase {
    const char* Name;
    // A function rather than a list: the cases are built when the suite is registered, before any
    // SetUp has run, so the screen pointers must not be read until a test calls this.
    std::function<std::vector<Screen*>()> Screens; // opened after leaving the sign-in screen
    bool StayOnSignIn;
    float PingInterval; // 0: no pings
    // Whether 90 s without a word from the server ends the session.
    bool SilenceApplies;
};

// GoogleTest finds this by the argument's type and prints the case by name; otherwise it would
// dump the struct's raw bytes.
inline void PrintTo(const ScreenCase& c, std::ostream* os) {
    *os << c.Name;
}

namespace {

// With the table open over the room list, the table's 5 s interval wins over the 20 s one. The
// profile alone is pinged for but is exempt from the silence rule, so the two settings are
// independent.
std::vector<ScreenCase> Cases() {
    return {
        {"Table", [] { return std::vector<Screen*>{DialogGame::reference}; }, false, 5, true},
        {"TableOverRoomList",
         [] {
             return std::vector<Screen*>{DialogRoom::reference, DialogGame::reference};
         },
         false, 5, true},
        {"RoomList",
         [] {
             return std::vector<Screen*>{DialogTopBar::reference, DialogRoom::reference};
         },
         false, 20, true},
        {"Ranking",
         [] {
             return std::vector<Screen*>{DialogTopBar::reference, DialogRanking::reference};
         },
         false, 20, true},
        {"ProfileOnly",
         [] {
             return std::vector<Screen*>{DialogTopBar::reference, DialogProfile::reference};
         },
         false, 20, false},
        {"TopBarOnly", [] { return std::vector<Screen*>{DialogTopBar::reference}; }, false, 0, false},
        {"ShopOnly",
         [] {
             return std::vector<Screen*>{DialogTopBar::reference, DialogShop::reference};
         },
         false, 0, false},
        {"SignInScreen", [] { return std::vector<Screen*>{}; }, true, 0, false},
    };
}

} // namespace

class WatchdogCases : public NetFixture, public ::testing::WithParamInterface<ScreenCase> {
  protected:
    void SetUp() override {
        // The base fixture signs in first; only then is there a sign-in screen to leave and
        // screens to open.
        NetFixture::SetUp();
        if (!GetParam().StayOnSignIn) LeaveSignIn();
        for (Screen* s : GetParam().Screens())
            Open(s);
    }
    // Game-clock times at which pings were sent during `seconds`.
    std::vector<double> PingTimes(double seconds) {
        std::vector<double> times;
        const double end = Engine::Now() + seconds;
        while (Engine::Now() < end) {
            const int before = PingsSent();
            // Short frames keep the recorded time at most 0.02 s behind the moment the ping fell
            // due.
            Frame(0.02f);
            if (PingsSent() > before) times.push_back(Engine::Now());
        }
        return times;
    }
    // The same, run as the window's loop runs with nothing moving: each frame
    // comes when the scene's next deadline is up (a word from the server wakes
    // it at once). With `answer` the server answers every ping. Counts the
    // frames in *frames.
    std::vector<double> SleepingPingTimes(double seconds, bool answer, int* frames) {
        std::vector<double> times;
        const double end = Engine::Now() + seconds;
        while (Engine::Now() < end) {
            // Sleeps until the next deadline but not past the end of the measured span.
            const double wait = std::min(Engine::TheScene().IdleWait(), end - Engine::Now());
            const int before = PingsSent();
            // At least 1 ms passes, since a deadline already due would give a wait of zero and the
            // clock, and so this loop, would never move on.
            Frame(static_cast<float>(std::max(wait, 0.001)));
            ++*frames;
            if (PingsSent() == before) continue;
            times.push_back(Engine::Now());
            if (!answer) continue;
            // The ping just sent is the last message, and the server's answer is the same text
            // sent back.
            Receive(Sent().back());
            Frame(0.001f);
            ++*frames;
        }
        return times;
    }
};

TEST_P(WatchdogCases, PingsAtTheIntervalOfWhatIsShowing) {
    const float interval = GetParam().PingInterval;
    const double start = Engine::Now();
    // The server answers nothing but keeps talking, so the silence rule stays out of the way.
    std::vector<double> times;
    // Three rounds of 1.3 intervals make 3.9, enough for three pings but short of the fifth
    // unanswered one, which would end the connection. At 5 s that is 19.5 s, with pings at 5, 10
    // and 15. Without pings the rounds last 30 s each.
    for (int i = 0; i < 3; ++i) {
        Receive("CHAT#0#still here#");
        auto more = PingTimes(interval > 0 ? interval * 1.3 : 30);
        times.insert(times.end(), more.begin(), more.end());
    }
    if (interval == 0) {
        EXPECT_TRUE(times.empty()) << times.size() << " pings";
        return;
    }
    ASSERT_GE(times.size(), 3u);
    for (size_t i = 0; i < 3; ++i)
        EXPECT_NEAR(times[i] - start, interval * (i + 1), 0.1) << "ping " << i + 1;
    // Counts back from the end of the sent messages to the first ping of this run, which must
    // carry number 1.
    EXPECT_EQ(Sent()[Sent().size() - times.size()], "PINGRECONNECT#1#");
    // After three pings this reads "3,0".
    EXPECT_EQ(Gm().LogDeck, std::to_string(times.size()) + ",0");
}

TEST_P(WatchdogCases, NinetySecondsOfSilenceEndTheSessionWhereTheRuleApplies) {
    Advance(89.5, 0.02f);
    // The sign-in screen counts as a failure only for cases that left it in SetUp.
    EXPECT_FALSE(DialogLogoGame::reference->IsShowing && !GetParam().StayOnSignIn) << "too early";
    Advance(1, 0.02f);
    if (GetParam().SilenceApplies) {
        EXPECT_TRUE(DialogLogoGame::reference->IsShowing);
        EXPECT_TRUE(Active("DialogLogoGame"));
        EXPECT_FALSE(Link().IsConnect);
        EXPECT_EQ(Link().mReconnectID, 0);
        EXPECT_EQ(Link().mReconnectIDLast, 0);
        for (Screen* s : GetParam().Screens())
            EXPECT_FALSE(s->IsShowing) << s->Panel->Name();
        EXPECT_FALSE(DialogGame::reference->IsShowing);
        EXPECT_FALSE(DialogTopBar::reference->IsShowing);
    } else {
        // Where the rule does not apply, the same span must leave every opened screen showing.
        EXPECT_EQ(DialogLogoGame::reference->IsShowing, GetParam().StayOnSignIn);
        for (Screen* s : GetParam().Screens())
            EXPECT_TRUE(s->IsShowing) << s->Panel->Name();
    }
    if (GetParam().StayOnSignIn) {
        // The screen keeps the silence timer fresh and nothing pings.
        EXPECT_NEAR(Link().mPingTime, Engine::Now(), 0.05);
        EXPECT_TRUE(Link().IsConnect);
        EXPECT_EQ(PingsSent(), 0);
    }
}

TEST_P(WatchdogCases, ALoopAsleepUntilTheNextDeadlineStillPingsAndKeepsTheSilenceRule) {
    const float interval = GetParam().PingInterval;
    DialogWaiting::reference->Hide(); // its spinner turns while the sign-in is under way
    // The dealer's eyes blink at the table; the link's deadlines are what is counted here.
    Engine::TheScene().Find("DialogGame/Dealer")->GetComponent<BunnyGirl>()->Enabled = false;
    Receive("CHAT#0#still here#");
    Frame(0.02f); // the socket's wake-up runs the frame that hands the word over
    const double start = Engine::Now();
    int frames = 0;
    // Half an interval of margin after the third ping keeps the fourth out. Each ping is answered,
    // so the unanswered count never builds up.
    const auto times = SleepingPingTimes(interval > 0 ? interval * 3.5 : 60, true, &frames);
    ASSERT_EQ(times.size(), interval > 0 ? 3u : 0u);
    for (size_t i = 0; i < times.size(); ++i)
        EXPECT_NEAR(times[i] - start, interval * (i + 1), 0.1) << "ping " << i + 1;
    // Three pings take six frames, one to send and one to take the answer, which leaves a few for
    // other deadlines. Running 17.5 s in steps of 0.02 s would take 875.
    EXPECT_LE(frames, 16) << "the loop slept between the deadlines";
    // No word for the silence limit: the session ends on time, asleep or not.
    const double heard = times.empty() ? start : times.back();
    // Part of the silence has already passed. At a 20 s interval the last word came at about 60 s
    // and the clock stands at 70, so 79.5 s remain.
    SleepingPingTimes(heard + 89.5 - Engine::Now(), false, &frames);
    EXPECT_EQ(DialogLogoGame::reference->IsShowing, GetParam().StayOnSignIn) << "too early";
    SleepingPingTimes(1, false, &frames);
    EXPECT_EQ(DialogLogoGame::reference->IsShowing, GetParam().SilenceApplies || GetParam().StayOnSignIn)
        << Engine::Now() - heard << " s after the last word";
}

// The case name becomes part of the test name, so it must be unique and made of letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Screens, WatchdogCases, ::testing::ValuesIn(Cases()),
                         [](const auto& info) { return std::string(info.param.Name); });

class WatchdogTest : public NetFixture {};

TEST_F(WatchdogTest, FiveUnansweredPingsAtTheTableReconnectTheSameServer) {
    // The test needs a numbered game server, because on the first server the link is only closed
    // and not opened again.
    OnServer(4);
    LeaveSignIn();
    Open(DialogGame::reference);
    const double start = Engine::Now();
    // Pings go out at 5, 10, 15 and 20 s. The two connections so far are the guest's sign-in and
    // the move to server 4.
    Advance(24.9, 0.02f);
    EXPECT_EQ(PingsSent(), 4);
    EXPECT_EQ(Socket()->Connected.size(), 2u);
    Advance(0.3, 0.02f);
    ASSERT_EQ(Socket()->Connected.size(), 3u) << "reconnect about 25 s after the last answer";
    EXPECT_NEAR(Engine::Now() - start, 25, 0.35);
    EXPECT_EQ(Socket()->Connected.back(), "ws://10.0.0.4:5100");
    EXPECT_EQ(Fakes().WebSockets.size(), 1u) << "the socket object is reused";
    EXPECT_EQ(Link().logstr, "Reconnect server 4");
    EXPECT_TRUE(Link().IsConnect);
    EXPECT_EQ(Link().mReconnectID, 0);
    EXPECT_EQ(Link().mReconnectIDLast, 0);
    EXPECT_EQ(Gm().ServerID, 4);
    EXPECT_TRUE(DialogGame::reference->IsShowing);
    EXPECT_TRUE(Logged("Reconnect = 5"));
}

TEST_F(WatchdogTest, AnAnswerResetsTheCountOfUnansweredPings) {
    OnServer(2);
    LeaveSignIn();
    Open(DialogGame::reference);
    Advance(20.3, 0.02f);
    ASSERT_EQ(PingsSent(), 4);
    Receive("PINGRECONNECT#4#");
    // Four more pings fit into these 22 s and count from 1 again, so the last is number 4. Without
    // the reset the fifth would have fallen due at 25 s and replaced the connection.
    Advance(22, 0.02f);
    EXPECT_EQ(Socket()->Connected.size(), 2u) << "no reconnect";
    EXPECT_EQ(Sent().back(), "PINGRECONNECT#4#");
}

TEST_F(WatchdogTest, OnTheFirstServerFiveUnansweredPingsOnlyCloseTheLink) {
    LeaveSignIn();
    Open(DialogProfile::reference);
    // Five intervals of 20 s. Four pings are sent, and at the fifth mark the link closes instead
    // of sending another. The span also runs past 90 s, which the profile alone survives.
    Advance(100.5, 0.02f);
    EXPECT_FALSE(Link().IsConnect);
    EXPECT_EQ(Socket()->Drops, 1);
    EXPECT_EQ(Socket()->Connected.size(), 1u);
    EXPECT_EQ(PingsSent(), 4);
    EXPECT_EQ(Link().logstr, "");
    EXPECT_TRUE(DialogProfile::reference->IsShowing) << "no silence rule for the profile alone";
}
