#pragma once
#include "platform/FakeAnalytics.h"
#include "platform/FakeAppleSignIn.h"
#include "platform/FakeAttribution.h"
#include "platform/FakeCarrierBilling.h"
#include "platform/FakeDevice.h"
#include "platform/FakeDeviceInfo.h"
#include "platform/FakeFacebook.h"
#include "platform/FakeHttp.h"
#include "platform/FakeSound.h"
#include "platform/FakeStore.h"
#include "platform/FakeWebSocket.h"
#include "platform/MemoryPrefs.h"

#include <vector>

namespace Platform {

// The fakes inside a Services made by MakeFake(); they are owned by that
// Services and live as long as it does.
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
