/*
 * Puts together the browser build's services. MakeWebServices goes through Services::MakeReal,
 * which sets the socket factory, HTTP, sound and prefs itself and leaves the rest to
 * AddDesktopServices, where some are built on those first ones.
 */
#include "platform/web/WebServices.h"

#include "platform/Settings.h"
#include "platform/UnavailableServices.h"
#include "platform/desktop/DesktopAppleSignIn.h"
#include "platform/desktop/DesktopFacebook.h"
#include "platform/desktop/DesktopStore.h"
#include "platform/desktop/FilePrefs.h"
#include "platform/web/BrowserWebSocket.h"
#include "platform/web/FetchHttp.h"
#include "platform/web/StoragePrefs.h"
#include "platform/web/WebDevice.h"
#include "platform/web/WebSound.h"

namespace Platform {

std::unique_ptr<IWebSocket> Services::NewRealWebSocket() {
    return std::make_unique<BrowserWebSocket>();
}

std::unique_ptr<IHttp> Services::MakeRealHttp() {
    return std::make_unique<FetchHttp>();
}

// Needs s.Prefs and s.Http to be set already, as both are dereferenced here for the device and for
// Facebook.
void Services::AddDesktopServices(Services& s, const Settings& settings) {
    s.Device = std::make_unique<WebDevice>(*s.Prefs);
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
    // A factory and not an object: each call makes a new socket, which the caller owns.
    s->NewWebSocket = [] { return NewRealWebSocket(); };
    s->Http = MakeRealHttp();
    s->Sound = std::make_unique<WebSound>(settings.Headless);
    s->Prefs = std::make_unique<StoragePrefs>(FilePrefs::DefaultPath());
    // Comes after Http and Prefs are filled in; earlier it would dereference null pointers.
    AddDesktopServices(*s, settings);
    return s;
}

std::unique_ptr<Services> MakeWebServices(const Settings& settings) {
    return Services::MakeReal(settings);
}

} // namespace Platform
