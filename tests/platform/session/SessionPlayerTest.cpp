// The replay services: recorded link events and HTTP answers come at their
// recorded frames, what the game sends is compared as it goes, the prefs and
// the wall clock start from the recording.
#include "platform/Services.h"
#include "platform/session/SessionPlayer.h"
#include "platform/session/SessionRecorder.h"
#include "platform/Settings.h"
#include "platform/WallClock.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {
using Platform::SessionKind;
using Platform::SessionPlayer;
using Platform::SessionRecord;

// A player loaded with records from memory, with the services it hands out. Services is declared
// after Player and so is destroyed first, while the player behind it still exists. The Report
// handler keeps this object's address, so a Played must stay where it was built.
struct Played {
    SessionPlayer Player;
    std::unique_ptr<Platform::Services> Services;
    std::vector<std::string> Report;

    // The recording goes in before the services are made, and the handler is set by then too, so
    // no difference found later is lost.
    explicit Played(std::vector<SessionRecord> records) {
        Platform::SessionFile file;
        file.Records = std::move(records);
        Player.Use(std::move(file));
        Player.Report = [this](const std::string& line) { Report.push_back(line); };
        Platform::Settings settings;
        settings.Headless = true;
        Services = Player.MakeServices(settings);
    }
};

// The test advances the frame by hand and calls Deliver once per frame, as a game loop would.
// Sends made by the test are matched against the recorded sends in turn.
TEST(SessionPlayer, LinkEventsComeAtTheirFramesAndSendsAreCompared) {
    Played p({
        {SessionKind::LinkConnect, 0, 0, 0, 0, "game", "ws://127.0.0.1:5003/"},
        {SessionKind::LinkOpen, 2, 0, 0, 0, "", ""},
        {SessionKind::LinkText, 2, 0, 0, 0, "", "HELLO#"},
        {SessionKind::LinkSendText, 3, 0, 1, 0, "", "LOGIN#guest#"},
        {SessionKind::LinkText, 5, 0, 0, 0, "", "MONEY#1000#"},
        {SessionKind::LinkSendText, 6, 0, 1, 0, "", "ROOMJOIN#1#"},
        {SessionKind::LinkClosed, 7, 0, 1000, 0, "", "bye"},
    });
    auto ws = p.Services->NewWebSocket();
    std::vector<std::string> got;
    ws->OnOpen = [&] { got.push_back("open"); };
    ws->OnText = [&](const std::string& t) { got.push_back(t); };
    ws->OnClosed = [&](int code, const std::string& why) { got.push_back(std::to_string(code) + " " + why); };
    ws->Connect("ws://127.0.0.1:5003/");
    for (uint64_t f = 0; f <= 4; ++f) {
        p.Player.SetFrame(f);
        ws->Deliver();
        // The open is recorded for frame 2, so frames 0 and 1 must deliver nothing.
        if (f == 1) {
            EXPECT_TRUE(got.empty());
        }
        // Same text at the same frame as recorded, so this send adds no report.
        if (f == 3) {
            EXPECT_TRUE(ws->SendText("LOGIN#guest#"));
        }
    }
    EXPECT_EQ(got, (std::vector<std::string>{"open", "HELLO#"}));
    EXPECT_TRUE(ws->IsOpen());
    EXPECT_TRUE(p.Report.empty()) << p.Report.front();

    p.Player.SetFrame(6);
    ws->Deliver(); // a late frame still comes
    // Differs from the recorded "ROOMJOIN#1#" in one digit. That is reported and counted, but the
    // replay carries on: the close recorded for frame 7 still arrives.
    ws->SendText("ROOMJOIN#2#");
    ASSERT_EQ(p.Report.size(), 1u);
    EXPECT_EQ(p.Report[0],
              "replay: frame 6: link 0 (game) sent \"ROOMJOIN#2#\"; the recording has link send text "
              "\"ROOMJOIN#1#\" at frame 6");
    p.Player.SetFrame(7);
    ws->Deliver();
    EXPECT_EQ(got.back(), "1000 bye");
    EXPECT_FALSE(ws->IsOpen());
    EXPECT_EQ(p.Player.Differences(), 1u);
}

// Both texts are due at frame 0, so a single Deliver has them both at hand. The first handler call
// destroys the link, and a count of 2 would mean the loop went on with a link that no longer
// exists.
TEST(SessionPlayer, AHandlerMayDestroyItsLink) {
    Played p({
        {SessionKind::LinkConnect, 0, 0, 0, 0, "game", "ws://h:1/"},
        {SessionKind::LinkText, 0, 0, 0, 0, "", "ONE"},
        {SessionKind::LinkText, 0, 0, 0, 0, "", "TWO"},
    });
    auto ws = p.Services->NewWebSocket();
    int texts = 0;
    ws->OnText = [&](const std::string&) {
        ++texts;
        ws.reset();
    };
    ws->Connect("ws://h:1/");
    ws->Deliver();
    EXPECT_EQ(texts, 1);
}

TEST(SessionPlayer, HttpAnswersPrefsAndTheWallClockAreTheRecordedOnes) {
    // Bytes that are not valid UTF-8, so a body treated as text on its way would not compare
    // equal.
    const std::string picture(500, '\x89');
    Played p({
        {SessionKind::Pref, 0, 0, 2, 0, "DeviceId", "0123456789abcdef0123456789abcdef"},
        {SessionKind::Pref, 0, 0, 1, 1, "HideRealName", ""},
        {SessionKind::HttpGet, 1, 1, 0, 0, "", "e0ec1ab5b8c9f2bfa6f6c5d1e1ef3a5e1e41b4dd"},
        {SessionKind::HttpGet, 1, 2, 0, 0, "", ""},
        {SessionKind::HttpAnswer, 2, 1, 200, 0, "", picture},
        {SessionKind::HttpAnswer, 3, 2, 200, 2, "", ""}, // the same body as request 1
        {SessionKind::Wall, 4, 0, 1798000000123000000LL, 25200, "", ""},
    });
    auto& s = *p.Services;
    EXPECT_EQ(s.Device->DeviceId(), "0123456789abcdef0123456789abcdef");
    EXPECT_EQ(s.Prefs->GetInt("HideRealName", 0), 1);
    // A pref that the recording lacks gives the caller's default.
    EXPECT_EQ(s.Prefs->GetString("Missing", "d"), "d");
    std::vector<std::string> bodies;
    p.Player.SetFrame(1);
    // The two requests are paired with the recorded ones by the order of the calls. Their
    // addresses do not match, which counts as two differences, yet both still get their recorded
    // answers.
    s.Http->Get("http://graph/1.png", [&](const Platform::HttpResponse& r) { bodies.push_back(r.Body); });
    s.Http->Get("http://graph/2.png", [&](const Platform::HttpResponse& r) { bodies.push_back(r.Body); });
    EXPECT_EQ(p.Player.Differences(), 2u); // neither address's digest is the recorded one
    for (uint64_t f = 1; f <= 3; ++f) {
        p.Player.SetFrame(f);
        s.Http->Deliver();
        // The answers are recorded for frames 2 and 3, so there are 0 bodies after frame 1, 1
        // after frame 2 and 2 after frame 3.
        EXPECT_EQ(bodies.size(), f - 1);
    }
    // The second answer's record holds no body of its own, and the callback must still receive the
    // full picture.
    EXPECT_EQ(bodies, (std::vector<std::string>{picture, picture}));
    EXPECT_EQ(s.Http->Pending(), 0u);

    // Takes the single recorded wall time. The player stands at frame 3 and the record at frame 4,
    // and this adds no difference.
    const auto w = Platform::WallTime::Now();
    EXPECT_EQ(w.At.time_since_epoch(), std::chrono::nanoseconds(1798000000123000000LL));
    // The offset of 25200 seconds is 7 hours. 1798000000 / 3600 is 499444 whole hours, plus 7 is
    // 499451, and the remainder by 24 gives 11 o'clock, whatever the time zone of the machine.
    EXPECT_EQ(w.Local().tm_hour, (1798000000 / 3600 + 7) % 24);
    EXPECT_EQ(p.Player.Differences(), 2u);
    Platform::WallTime::Now(); // one more than recorded
    EXPECT_EQ(p.Player.Differences(), 3u);
}

} // namespace

namespace {

// Every service of the real set is there in the recording and the replay sets
// (they compose the same desktop services around their own wrappers).
TEST(SessionServices, TheRecordingAndReplaySetsHaveEveryServiceOfTheRealSet) {
    TestSupport::TempDir dir("hp-session-services");
    // Set before any services are made. The inner block below destroys the services, recorder and
    // player before the variable is removed again.
    setenv("HARLOWPINE_DATA_DIR", dir.Path().c_str(), 1);
    Platform::Settings settings;
    settings.Headless = true;
    // One flag per service in a fixed order, so comparing two vectors compares the sets service by
    // service. The list is kept by hand: a service added to the struct is not checked until it is
    // added here.
    auto filled = [](const Platform::Services& s) {
        return std::vector<bool>{static_cast<bool>(s.NewWebSocket),
                                 !!s.Http,
                                 !!s.Sound,
                                 !!s.Prefs,
                                 !!s.Device,
                                 !!s.Facebook,
                                 !!s.AppleSignIn,
                                 !!s.Store,
                                 !!s.CarrierBilling,
                                 !!s.DeviceInfo,
                                 !!s.Attribution,
                                 !!s.Analytics};
    };
    {
        const auto real = filled(*Platform::Services::MakeReal(settings));
        EXPECT_EQ(std::count(real.begin(), real.end(), false), 0);
        Platform::SessionRecorder recorder;
        std::string error;
        ASSERT_TRUE(recorder.Open(dir / "s.hprec", 0, &error)) << error;
        const auto recording = recorder.MakeServices(settings);
        EXPECT_EQ(filled(*recording), real);
        // The device id exists before the recording first reads it.
        EXPECT_EQ(recording->Device->DeviceId().size(), 32u);
        Platform::SessionPlayer player;
        // No recording has been loaded here, so the set must be complete even for an empty player.
        EXPECT_EQ(filled(*player.MakeServices(settings)), real);
    }
    unsetenv("HARLOWPINE_DATA_DIR");
}

} // namespace
