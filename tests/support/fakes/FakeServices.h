#pragma once
#include "support/fakes/FakeAnalytics.h"
#include "support/fakes/FakeAppleSignIn.h"
#include "support/fakes/FakeAttribution.h"
#include "support/fakes/FakeCarrierBilling.h"
#include "support/fakes/FakeDevice.h"
#include "support/fakes/FakeDeviceInfo.h"
#include "support/fakes/FakeFacebook.h"
#include "support/fakes/FakeHttp.h"
#include "support/fakes/FakeSound.h"
#include "support/fakes/FakeStore.h"
#include "support/fakes/FakeWebSocket.h"
#include "support/fakes/MemoryPrefs.h"

#include <memory>
#include <vector>

namespace Platform {

// Typed access to the fakes inside the Services that InstallFakeServices()
// installed. The Services owns them: the pointers are valid while it stays
// installed.
struct FakeServices {
    FakeHttp* Http = nullptr;
    FakeSound* Sound = nullptr;
    MemoryPrefs* Prefs = nullptr;
    FakeDevice* Device = nullptr;
    FakeFacebook* Facebook = nullptr;
    FakeAppleSignIn* AppleSignIn = nullptr;
    FakeStore* Store = nullptr;
    FakeCarrierBilling* CarrierBilling = nullptr;
    FakeDeviceInfo* DeviceInfo = nullptr;
    FakeAttribution* Attribution = nullptr;
    FakeAnalytics* Analytics = nullptr;

    // Every socket NewWebSocket made, in order; a destroyed one becomes nullptr.
    std::vector<FakeWebSocket*> WebSockets;
    FakeWebSocket* LastWebSocket() const { return WebSockets.empty() ? nullptr : WebSockets.back(); }
    size_t LiveWebSockets() const;
};

} // namespace Platform

namespace TestSupport {

// Installs a Services made of fakes (replacing and destroying the installed
// one) and returns typed access to them.
std::shared_ptr<Platform::FakeServices> InstallFakeServices();

} // namespace TestSupport
