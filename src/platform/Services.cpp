/*
 * Holds the one installed set of platform services, builds the desktop set and pumps its
 * callbacks. MakeReal creates the socket factory, HTTP, sound and prefs, and AddDesktopServices
 * then builds the rest on top. Install fills the pointer that Get and IsInstalled read, so it has
 * to run before the first Get.
 */
#include "platform/Services.h"

#include "platform/BeastWebSocket.h"
#include "platform/CurlHttp.h"
#include "platform/DesktopAppleSignIn.h"
#include "platform/DesktopFacebook.h"
#include "platform/DesktopStore.h"
#include "platform/DesktopDevice.h"
#include "platform/FilePrefs.h"
#include "platform/MixerSound.h"
#include "platform/Settings.h"
#include "platform/UnavailableServices.h"

#include <stdexcept>

namespace Platform {
namespace {
std::unique_ptr<Services> gInstalled;
}

// A null service is skipped, so a partly filled set can be pumped too.
void Services::Deliver() {
    if (Http) Http->Deliver();
    if (Facebook) Facebook->Deliver();
    if (AppleSignIn) AppleSignIn->Deliver();
    if (Store) Store->Deliver();
    if (CarrierBilling) CarrierBilling->Deliver();
}

void Services::AddDesktopServices(Services& s, const Settings& settings) {
    // Prefs and Http are dereferenced in this function, so both must be set before the call.
    s.Device = std::make_unique<DesktopDevice>(*s.Prefs, settings.Headless);
    s.Facebook = std::make_unique<DesktopFacebook>(*s.Http, settings.GraphScheme + "://" + settings.GraphHost,
                                                   settings.Facebook);
    s.AppleSignIn = std::make_unique<DesktopAppleSignIn>(settings.Apple);
    s.Store = std::make_unique<DesktopStore>(settings.Store);
    s.CarrierBilling = MakeLoggingCarrierBilling();
    s.DeviceInfo = MakeDesktopDeviceInfo();
    s.Attribution = MakeLoggingAttribution();
    s.Analytics = MakeLoggingAnalytics();
}

std::unique_ptr<Services> Services::MakeReal(const Settings& settings) {
    auto s = std::make_unique<Services>();
    s->NewWebSocket = [] { return std::make_unique<BeastWebSocket>(); };
    s->Http = std::make_unique<CurlHttp>();
    s->Sound = std::make_unique<MixerSound>(settings.Headless);
    s->Prefs = std::make_unique<FilePrefs>(FilePrefs::DefaultPath());
    AddDesktopServices(*s, settings);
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
    // The new set is in place before the old one is destroyed, so a destructor that calls Get()
    // finds the new set, or gets the exception after Install(nullptr).
    auto old = std::move(gInstalled);
    gInstalled = std::move(services);
    old.reset();
}

} // namespace Platform
