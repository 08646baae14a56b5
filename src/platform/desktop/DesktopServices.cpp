/*
 * Builds the services for a desktop run. MakeReal creates the container, fills in the web socket
 * factory, HTTP, sound and preferences, and then lets AddDesktopServices add the rest. That order
 * matters, because the device, Facebook and store objects are constructed from the HTTP and
 * preference services already in the container.
 */
#include "platform/Services.h"

#include "platform/desktop/BeastWebSocket.h"
#include "platform/desktop/BeastHttp.h"
#include "platform/desktop/DesktopAppleSignIn.h"
#include "platform/desktop/DesktopFacebook.h"
#include "platform/desktop/DesktopStore.h"
#include "platform/desktop/DesktopDevice.h"
#include "platform/desktop/FilePrefs.h"
#include "platform/desktop/MixerSound.h"
#include "platform/Settings.h"
#include "platform/UnavailableServices.h"

namespace Platform {

// Needs s.Prefs and s.Http to be set already: both are dereferenced here, and the Facebook object
// keeps a reference to the HTTP service.
void Services::AddDesktopServices(Services& s, const Settings& settings) {
    s.Device = std::make_unique<DesktopDevice>(*s.Prefs, settings.Headless);
    s.Facebook = std::make_unique<DesktopFacebook>(*s.Http, settings.GraphScheme + "://" + settings.GraphHost,
                                                   settings.Facebook);
    s.AppleSignIn = std::make_unique<DesktopAppleSignIn>(settings.Apple);
    // The store borrows this raw pointer and saves its transactions through it, so the preferences
    // must stay alive as long as the store is in use.
    s.Store = std::make_unique<DesktopStore>(settings.Store, s.Prefs.get());
    s.CarrierBilling = MakeLoggingCarrierBilling();
    s.DeviceInfo = MakeDesktopDeviceInfo();
    s.Attribution = MakeLoggingAttribution();
    s.Analytics = MakeLoggingAnalytics();
}

std::unique_ptr<IWebSocket> Services::NewRealWebSocket() {
    return std::make_unique<BeastWebSocket>();
}

std::unique_ptr<IHttp> Services::MakeRealHttp() {
    return std::make_unique<BeastHttp>();
}

std::unique_ptr<Services> Services::MakeReal(const Settings& settings) {
    auto s = std::make_unique<Services>();
    s->NewWebSocket = [] { return NewRealWebSocket(); };
    s->Http = MakeRealHttp();
    s->Sound = std::make_unique<MixerSound>(settings.Headless, true);
    s->Prefs = std::make_unique<FilePrefs>(FilePrefs::DefaultPath());
    AddDesktopServices(*s, settings);
    return s;
}

} // namespace Platform
