/*
 * Checks the service set from two sides: installed with fakes that a test steers by hand, and
 * built for real without a window. The log and the attribution service that writes to it are
 * checked here too. The installed set, the log's capture target, the shared Settings object and
 * the environment outlive a test, so the tests that change them restore or clear them before they
 * end. Answers from HTTP and from the desktop store are collected by calling Deliver().
 */
#include "platform/Log.h"
#include "platform/Services.h"
#include "platform/UnavailableServices.h"
#include "platform/Settings.h"
#include "support/TempDir.h"
#include "support/fakes/FakeServices.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>

using namespace Platform;

TEST(Services, FakesAreReachableAndSocketsTracked) {
    // Clears whatever an earlier test left installed; with nothing installed, Get() throws instead
    // of returning a set.
    Services::Install(nullptr);
    EXPECT_THROW(Services::Get(), std::logic_error);
    auto fakes = TestSupport::InstallFakeServices();
    Services& s = Services::Get();
    ASSERT_TRUE(fakes);
    FakeServices& f = *fakes;
    EXPECT_EQ(f.Http, s.Http.get());
    EXPECT_EQ(f.Device, s.Device.get());

    auto a = s.NewWebSocket();
    auto b = s.NewWebSocket();
    ASSERT_EQ(f.WebSockets.size(), 2u);
    EXPECT_EQ(f.LastWebSocket(), b.get());
    a.reset();
    // A destroyed socket leaves a null in its slot and is not erased, so the second socket keeps
    // index 1. Of the two slots one is then live.
    EXPECT_EQ(f.WebSockets[0], nullptr);
    EXPECT_EQ(f.LiveWebSockets(), 1u);

    // Services::Deliver hands out HTTP answers.
    bool answered = false;
    s.Http->Get("http://x/y", [&](const HttpResponse& r) { answered = r.Ok(); });
    f.Http->Respond("http://x/y", {200, "", ""});
    s.Deliver();
    EXPECT_TRUE(answered);

    // The phone-service fakes keep callbacks until the test completes them.
    std::string user;
    s.Facebook->LogIn({"public_profile"}, [&](const FacebookLoginResult& r) { user = r.UserId; });
    EXPECT_TRUE(user.empty());
    // Runs the callback at once: no Deliver() stands between this call and the check of user.
    f.Facebook->CompleteLogIn({true, false, "", "42", "token"});
    EXPECT_EQ(user, "42");
    EXPECT_TRUE(s.Facebook->IsLoggedIn());
    Services::Install(nullptr);
}

TEST(Services, RealSetWorksWithoutDevicesAndRefusesPhoneServices) {
    TestSupport::TempDir dir("hp-services");
    // Set before MakeReal, because prefs.json is expected under this directory. The inner scope
    // destroys the services before the variable is unset and the temporary directory goes.
    setenv("HARLOWPINE_DATA_DIR", dir.Path().c_str(), 1);
    Settings settings;
    settings.Headless = true;
    {
        auto s = Services::MakeReal(settings);
        EXPECT_EQ(s->Device->DeviceId().size(), 32u);
        EXPECT_TRUE(std::filesystem::exists(dir / "prefs.json"));
        auto ws = s->NewWebSocket();
        EXPECT_FALSE(ws->IsOpen());

        // The desktop store answers at the next Deliver, never inside the call;
        // without a window it has nowhere to show its sheet.
        struct Listener : IStoreListener {
            bool Initialized = false;
            std::string Failure;
            void OnInitialized(const std::vector<StoreProduct>&) override { Initialized = true; }
            void OnInitializeFailed(InitializationFailureReason) override {}
            PurchaseProcessingResult ProcessPurchase(const PurchaseEvent&) override {
                return PurchaseProcessingResult::Complete;
            }
            void OnPurchaseFailed(const PurchaseFailure& f) override { Failure = ToString(f.Reason); }
            void OnDeferred(const std::string&) override {}
        } listener;
        s->Store->Initialize({{"90Baht", "com.brindle.harlowpine.baht90"}}, &listener);
        EXPECT_FALSE(listener.Initialized);
        s->Deliver();
        EXPECT_TRUE(listener.Initialized);
        s->Store->InitiatePurchase("90Baht");
        s->Deliver();
        EXPECT_EQ(listener.Failure, "PurchasingUnavailable");
        // The store was handed a plain pointer, and listener, declared after s, is destroyed
        // before s. It has to be taken off the store while both still exist.
        s->Store->RemoveListener(&listener);
    }
    unsetenv("HARLOWPINE_DATA_DIR");
}

TEST(Log, CapturesLinesAndWritesTheFile) {
    TestSupport::TempDir dir("hp-log");
    const std::string path = dir / "log.txt";
    std::vector<std::string> lines;
    Log::SetCapture(&lines);
    Log::Init(path, false);
    Log::Write("HandleRoomJoin()");
    Log::Warn("store flag missing");
    Log::Error("purchase failed");
    // Ends the capture but not the log: the next line must miss the vector and still reach the
    // file.
    Log::SetCapture(nullptr);
    Log::Write("not captured");
    Log::Shutdown();
    EXPECT_EQ(lines, (std::vector<std::string>{"HandleRoomJoin()", "warning: store flag missing",
                                               "error: purchase failed"}));
    std::ifstream in(path);
    // The extra parentheses around the first iterator keep this from being parsed as a function
    // declaration.
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The leading space is part of the check: in the file something precedes the text, while a
    // captured line starts with the text itself.
    EXPECT_NE(text.find(" HandleRoomJoin()\n"), std::string::npos);
    EXPECT_NE(text.find(" error: purchase failed\n"), std::string::npos);
    EXPECT_NE(text.find(" not captured\n"), std::string::npos);
}

TEST(Services, TheLoggedAttributionNamesItsEventsWithoutTheirTokens) {
    // The tokens belong to the attribution account: the log has the names only.
    auto& settings = Settings::reference();
    const auto saved = settings.Events;
    settings.Events = {{"Login", "tok123"}, {"Purchase", "tok456"}};
    std::vector<std::string> lines;
    Log::SetCapture(&lines);
    auto attribution = MakeLoggingAttribution();
    // The name is found from the token through Events: tok123 gives Login, and a token that is not
    // listed gives the plain word "event".
    attribution->TrackEvent("tok123");
    attribution->TrackEvent("unknown-token");
    attribution->TrackRevenue("tok456", 90, "THB");
    Log::SetCapture(nullptr);
    // Restored before the ASSERT below, which returns from the test when it fails and would leave
    // the made-up events in the shared settings.
    settings.Events = saved;
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], "attribution: Login");
    EXPECT_EQ(lines[1], "attribution: event");
    EXPECT_TRUE(lines[2].starts_with("attribution: revenue Purchase 90")) << lines[2];
    // "tok" also occurs in "unknown-token", so the search covers the unlisted token as well as the
    // two listed ones.
    for (const auto& line : lines)
        EXPECT_EQ(line.find("tok"), std::string::npos) << line;
}
