#include "platform/UnavailableServices.h"
#include "platform/Settings.h"

#include "platform/Log.h"

#include <SDL.h>

#include <deque>

namespace Platform {
namespace {

constexpr const char* kUnavailable = "not available on this platform";

// Callbacks never run inside the call that asked for them.
class Later {
  public:
    void Add(std::function<void()> f) { mQueue.push_back(std::move(f)); }
    void Run() {
        auto batch = std::move(mQueue);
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
        mLater.Add([this, done = std::move(done)] {
            mInitialized = true;
            if (done) done();
        });
    }
    bool IsInitialized() const override { return mInitialized; }
    bool IsLoggedIn() const override { return false; }
    void LogIn(const std::vector<std::string>&,
               std::function<void(const FacebookLoginResult&)> done) override {
        mLater.Add([done = std::move(done)] {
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

class UnavailableStore : public IStore {
  public:
    void Init(const std::vector<std::string>&, std::function<void(const StoreInitResult&)> done) override {
        mLater.Add([done = std::move(done)] {
            StoreInitResult r;
            r.Error = kUnavailable;
            if (done) done(r);
        });
    }
    bool IsInitialized() const override { return false; }
    void Purchase(const std::string& productId, std::function<void(const PurchaseResult&)> done) override {
        mLater.Add([productId, done = std::move(done)] {
            PurchaseResult r;
            r.Error = kUnavailable;
            r.ProductId = productId;
            if (done) done(r);
        });
    }
    void ConfirmPending(const std::string&) override {}
    void Deliver() override { mLater.Run(); }

  private:
    Later mLater;
};

class UnavailableCarrierBilling : public ICarrierBilling {
  public:
    void Init(std::function<void(const BillingResult&)> done) override { Fail(std::move(done)); }
    void StartPayment(const std::string&, const std::string&, int64_t,
                      std::function<void(const BillingResult&)> done) override {
        Fail(std::move(done));
    }
    void Deliver() override { mLater.Run(); }

  private:
    void Fail(std::function<void(const BillingResult&)> done) {
        mLater.Add([done = std::move(done)] {
            BillingResult r;
            r.Error = kUnavailable;
            if (done) done(r);
        });
    }
    Later mLater;
};

class DesktopDeviceInfo : public IDeviceInfo {
  public:
    std::string Model() const override { return "Desktop"; }
    std::string OsVersion() const override { return SDL_GetPlatform(); }
    std::string Carrier() const override { return {}; }
};

class LoggingAttribution : public IAttribution {
  public:
    // "attribution: <event> <token>"; the event is the settings name of the token.
    void TrackEvent(const std::string& token) override {
        std::string event = "event";
        for (const auto& [name, value] : Settings::reference().Events)
            if (value == token && !token.empty()) event = name;
        Log::Write("attribution: " + event + " " + token);
    }
    void TrackRevenue(const std::string& token, double amount, const std::string& currency) override {
        Log::Write("attribution: revenue " + token + " " + std::to_string(amount) + " " + currency);
    }
};

class LoggingAnalytics : public IAnalytics {
  public:
    void LogEvent(const std::string& name, const std::map<std::string, std::string>& params) override {
        std::string line = "analytics: " + name;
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
std::unique_ptr<IStore> MakeUnavailableStore() {
    return std::make_unique<UnavailableStore>();
}
std::unique_ptr<ICarrierBilling> MakeUnavailableCarrierBilling() {
    return std::make_unique<UnavailableCarrierBilling>();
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
