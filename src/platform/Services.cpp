#include "platform/Services.h"

#include "platform/BeastWebSocket.h"
#include "platform/CurlHttp.h"
#include "platform/DesktopAppleSignIn.h"
#include "platform/DesktopFacebook.h"
#include "platform/DesktopDevice.h"
#include "platform/FakeServices.h"
#include "platform/FilePrefs.h"
#include "platform/MixerSound.h"
#include "platform/Settings.h"
#include "platform/UnavailableServices.h"

#include <algorithm>
#include <stdexcept>

namespace Platform {
namespace {
std::unique_ptr<Services> gInstalled;
}

size_t FakeServices::LiveWebSockets() const {
    return static_cast<size_t>(
        std::count_if(WebSockets.begin(), WebSockets.end(), [](auto* s) { return s; }));
}

void Services::Deliver() {
    if (Http) Http->Deliver();
    if (Facebook) Facebook->Deliver();
    if (AppleSignIn) AppleSignIn->Deliver();
    if (Store) Store->Deliver();
    if (CarrierBilling) CarrierBilling->Deliver();
}

std::unique_ptr<Services> Services::MakeReal(const Settings& settings) {
    auto s = std::make_unique<Services>();
    s->NewWebSocket = [] { return std::make_unique<BeastWebSocket>(); };
    s->Http = std::make_unique<CurlHttp>();
    s->Sound = std::make_unique<MixerSound>(settings.Headless);
    s->Prefs = std::make_unique<FilePrefs>(FilePrefs::DefaultPath());
    s->Device = std::make_unique<DesktopDevice>(*s->Prefs);
    s->Facebook = std::make_unique<DesktopFacebook>(
        *s->Http, settings.GraphScheme + "://" + settings.GraphHost, settings.Facebook);
    s->AppleSignIn = std::make_unique<DesktopAppleSignIn>(settings.Apple);
    s->Store = MakeUnavailableStore();
    s->CarrierBilling = MakeUnavailableCarrierBilling();
    s->DeviceInfo = MakeDesktopDeviceInfo();
    s->Attribution = MakeLoggingAttribution();
    s->Analytics = MakeLoggingAnalytics();
    return s;
}

std::unique_ptr<Services> Services::MakeFake() {
    auto s = std::make_unique<Services>();
    auto fakes = std::make_shared<FakeServices>();
    auto own = [](auto& slot, auto*& raw, auto made) {
        raw = made.get();
        slot = std::move(made);
    };
    own(s->Http, fakes->Http, std::make_unique<FakeHttp>());
    own(s->Sound, fakes->Sound, std::make_unique<FakeSound>());
    own(s->Prefs, fakes->Prefs, std::make_unique<MemoryPrefs>());
    own(s->Device, fakes->Device, std::make_unique<FakeDevice>());
    own(s->Facebook, fakes->Facebook, std::make_unique<FakeFacebook>());
    own(s->AppleSignIn, fakes->AppleSignIn, std::make_unique<FakeAppleSignIn>());
    own(s->Store, fakes->Store, std::make_unique<FakeStore>());
    own(s->CarrierBilling, fakes->CarrierBilling, std::make_unique<FakeCarrierBilling>());
    own(s->DeviceInfo, fakes->DeviceInfo, std::make_unique<FakeDeviceInfo>());
    own(s->Attribution, fakes->Attribution, std::make_unique<FakeAttribution>());
    own(s->Analytics, fakes->Analytics, std::make_unique<FakeAnalytics>());
    std::weak_ptr<FakeServices> registry = fakes;
    s->NewWebSocket = [registry] {
        auto socket = std::make_unique<FakeWebSocket>();
        if (auto list = registry.lock()) {
            list->WebSockets.push_back(socket.get());
            socket->OnDestroyed = [registry](FakeWebSocket* gone) {
                if (auto l = registry.lock())
                    std::replace(l->WebSockets.begin(), l->WebSockets.end(), gone,
                                 static_cast<FakeWebSocket*>(nullptr));
            };
        }
        return std::unique_ptr<IWebSocket>(std::move(socket));
    };
    s->Fakes = std::move(fakes);
    return s;
}

Services& Services::Get() {
    if (!gInstalled) throw std::logic_error("Platform::Services used before Services::Install");
    return *gInstalled;
}

bool Services::IsInstalled() {
    return gInstalled != nullptr;
}

void Services::Install(std::unique_ptr<Services> services) {
    auto old = std::move(gInstalled);
    gInstalled = std::move(services);
    old.reset();
}

} // namespace Platform
