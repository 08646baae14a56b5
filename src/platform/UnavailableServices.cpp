/*
 * Stands in for phone services on a platform that lacks them, so the game can call the same
 * interfaces everywhere. The sign-in classes queue an answer in a Later and hand it out when
 * Deliver runs, which keeps callbacks out of the call that asked for them. Carrier billing,
 * attribution and analytics write their calls to the log instead of sending them. The classes are
 * hidden in an unnamed namespace, so other code gets them through the Make functions at the end,
 * as owned interface pointers.
 */
#include "platform/UnavailableServices.h"
#include "platform/Settings.h"

#include "platform/Log.h"
#include "platform/WallClock.h"
#include "platform/Wake.h"

#include <SDL.h>

#include <chrono>
#include <ctime>
#include <deque>

namespace Platform {
namespace {

constexpr const char* kUnavailable = "not available on this platform";

// Callbacks never run inside the call that asked for them.
class Later {
  public:
    // Takes no lock, so Add and Run belong on the same thread.
    void Add(std::function<void()> f) {
        mQueue.push_back(std::move(f));
        Wake(); // the loop may be asleep with nothing else due
    }
    // Moves the queue into a local batch before running it. A callback may therefore call Add, for
    // example to start a sign-in from Init's callback: the new entry waits for the next Run and
    // does not disturb this loop.
    void Run() {
        auto batch = std::move(mQueue);
        // A moved-from deque has unspecified contents, so it is emptied explicitly before
        // callbacks can add to it.
        mQueue.clear();
        for (auto& f : batch)
            f();
    }

  private:
    std::deque<std::function<void()>> mQueue;
};

class UnavailableFacebook : public IFacebook {
  public:
    void Init(std::function<void()> done) override {
        // Capturing this is sound because the queue is a member: entries not yet run are destroyed
        // with the object.
        mLater.Add([this, done = std::move(done)] {
            // Set before done runs, so a callback that asks IsInitialized already sees true.
            mInitialized = true;
            if (done) done();
        });
    }
    bool IsInitialized() const override { return mInitialized; }
    bool IsLoggedIn() const override { return false; }
    void LogIn(const std::vector<std::string>&,
               std::function<void(const FacebookLoginResult&)> done) override {
        mLater.Add([done = std::move(done)] {
            // Ok and Cancelled both stay false, so the caller sees a failure with an error text
            // and not a player who backed out.
            FacebookLoginResult r;
            r.Error = kUnavailable;
            if (done) done(r);
        });
    }
    void LogOut() override {}
    void GraphGet(const std::string&, std::function<void(const FacebookGraphResult&)> done) override {
        mLater.Add([done = std::move(done)] {
            FacebookGraphResult r;
            r.Error = kUnavailable;
            if (done) done(r);
        });
    }
    void Deliver() override { mLater.Run(); }

  private:
    Later mLater;
    bool mInitialized = false;
};

class UnavailableAppleSignIn : public IAppleSignIn {
  public:
    bool IsAvailable() const override { return false; }
    // Still answers with an error although IsAvailable is false, so a caller that skips that check
    // is not left waiting.
    void SignIn(std::function<void(const AppleSignInResult&)> done) override {
        mLater.Add([done = std::move(done)] {
            AppleSignInResult r;
            r.Error = kUnavailable;
            if (done) done(r);
        });
    }
    void Deliver() override { mLater.Run(); }

  private:
    Later mLater;
};

// Carrier billing exists on Android phones only: on the desktop every call is
// logged (the secret key never is) and nothing is answered.
class LoggingCarrierBilling : public ICarrierBilling {
  public:
    void SetCallbacks(CarrierBillingCallbacks callbacks) override { mCallbacks = std::move(callbacks); }
    void Init(const std::string& partnerId, const std::string& secretKey, int32_t progressMax, bool flag,
              const std::string& language) override {
        Log::Write("carrier billing: init partner " + partnerId + ", key " +
                   (secretKey.empty() ? "(empty)" : "(set)") + ", progress " + std::to_string(progressMax) +
                   ", " + (flag ? "true" : "false") + ", " + language + " (" + kUnavailable + ")");
    }
    std::string NewTransactionId() override {
        using namespace std::chrono;
        const WallTime wall = WallTime::Now();
        // The calendar time and the milliseconds come from one clock reading; two readings could
        // straddle a second and pair the wrong parts.
        const auto now = wall.At;
        const std::tm local = wall.Local();
        // Keeps only the part within the second: 5042 ms since the epoch gives 42.
        const int ms = static_cast<int>(duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000);
        return TransactionIdAt(local, ms);
    }
    void Purchase(const std::string& transactionId, const std::string& userId,
                  const std::string& priceId) override {
        Log::Write("carrier billing: purchase " + transactionId + " for " + userId + " of " + priceId + " (" +
                   kUnavailable + ")");
    }

  private:
    CarrierBillingCallbacks mCallbacks;
};

class DesktopDeviceInfo : public IDeviceInfo {
  public:
    std::string Model() const override { return "Desktop"; }
    // SDL gives the system's name, such as "Windows" or "Linux", without a version number.
    std::string OsVersion() const override { return SDL_GetPlatform(); }
    std::string Carrier() const override { return {}; }
    // A computer has no SIM: nothing is read, so nothing personal is logged.
    void LoadTelephonyInfo() override { Log::Write("device info: no telephony on this platform"); }
};

class LoggingAttribution : public IAttribution {
  public:
    // "attribution: <event>": the settings name of the token; the token itself
    // is the attribution account's and is not written down.
    void TrackEvent(const std::string& token) override { Log::Write("attribution: " + EventName(token)); }
    // std::to_string writes six decimals, so an amount of 1.5 is logged as 1.500000.
    void TrackRevenue(const std::string& token, double amount, const std::string& currency) override {
        Log::Write("attribution: revenue " + EventName(token) + " " + std::to_string(amount) + " " +
                   currency);
    }

  private:
    // Looks the token up backwards, from value to name. If two events share a token, the first
    // name in the map's sorted order is returned. An unknown token yields "event", which keeps the
    // token itself out of the log.
    static std::string EventName(const std::string& token) {
        for (const auto& [name, value] : Settings::reference().Events)
            if (value == token && !token.empty()) return name;
        return "event";
    }
};

class LoggingAnalytics : public IAnalytics {
  public:
    void LogEvent(const std::string& name, const std::map<std::string, std::string>& params) override {
        std::string line = "analytics: " + name;
        // The map yields parameters in key order, so "buy" with n=2 and id=7 is logged as
        // "analytics: buy id=7 n=2".
        for (const auto& [k, v] : params)
            line += " " + k + "=" + v;
        Log::Write(line);
    }
};

} // namespace

std::unique_ptr<IFacebook> MakeUnavailableFacebook() {
    return std::make_unique<UnavailableFacebook>();
}
std::unique_ptr<IAppleSignIn> MakeUnavailableAppleSignIn() {
    return std::make_unique<UnavailableAppleSignIn>();
}
std::unique_ptr<ICarrierBilling> MakeLoggingCarrierBilling() {
    return std::make_unique<LoggingCarrierBilling>();
}
std::unique_ptr<IDeviceInfo> MakeDesktopDeviceInfo() {
    return std::make_unique<DesktopDeviceInfo>();
}
std::unique_ptr<IAttribution> MakeLoggingAttribution() {
    return std::make_unique<LoggingAttribution>();
}
std::unique_ptr<IAnalytics> MakeLoggingAnalytics() {
    return std::make_unique<LoggingAnalytics>();
}

} // namespace Platform
