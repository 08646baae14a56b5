#pragma once
#include "platform/Attribution.h"
#include "platform/Billing.h"
#include "platform/Device.h"
#include "platform/DeviceInfo.h"
#include "platform/Http.h"
#include "platform/Prefs.h"
#include "platform/Social.h"
#include "platform/Sound.h"
#include "platform/Store.h"
#include "platform/WebSocket.h"

#include <functional>
#include <memory>

namespace Platform {

struct Settings;

// Every platform service the game uses, reached through Services::Get().
// main installs MakeReal(); tests fill the fields with their own doubles.
struct Services {
    // Each link makes its own socket and pumps its Deliver() from the frame
    // loop itself.
    std::function<std::unique_ptr<IWebSocket>()> NewWebSocket;
    std::unique_ptr<IHttp> Http;
    std::unique_ptr<ISound> Sound;
    std::unique_ptr<IPrefs> Prefs; // declared before Device, which uses it
    std::unique_ptr<IDevice> Device;
    std::unique_ptr<IFacebook> Facebook;
    std::unique_ptr<IAppleSignIn> AppleSignIn;
    std::unique_ptr<IStore> Store;
    std::unique_ptr<ICarrierBilling> CarrierBilling;
    std::unique_ptr<IDeviceInfo> DeviceInfo;
    std::unique_ptr<IAttribution> Attribution;
    std::unique_ptr<IAnalytics> Analytics;

    // Main thread, once per frame: HTTP completions and the phone services'
    // callbacks.
    void Deliver();

    // Desktop services: Beast sockets and HTTP, SDL audio with our mixer (muted when headless),
    // prefs in DefaultDataDir(), the desktop store with its in-window sheet.
    // The other phone-only services are stand-ins that answer with "not
    // available on this platform" or only log. SessionRecorder and
    // SessionPlayer compose the same set around their wrappers: a new service
    // goes there too.
    // Each platform's folder defines these (desktop/ the desktop's, web/ the
    // browser's); the program links one of them.
    static std::unique_ptr<Services> MakeReal(const Settings& settings);
    // The platform's own links and HTTP client, for MakeReal and for the
    // session recorder, which wraps them.
    static std::unique_ptr<IWebSocket> NewRealWebSocket();
    static std::unique_ptr<IHttp> MakeRealHttp();
    // The platform's device and its stand-ins for the phone services (sign-in,
    // store, billing, device information, attribution, analytics), over the
    // Http and Prefs already in `s`; MakeReal and the session recorder and
    // player share them.
    static void AddDesktopServices(Services& s, const Settings& settings);

    // Throws std::logic_error when nothing is installed.
    static Services& Get();
    static bool IsInstalled();
    // Replaces (and destroys) the installed services; nullptr uninstalls.
    static void Install(std::unique_ptr<Services> services);
};

} // namespace Platform
