#pragma once
#include "platform/Attribution.h"
#include "platform/Billing.h"
#include "platform/DeviceInfo.h"
#include "platform/Social.h"

#include <memory>

namespace Platform {

// Stand-ins for the phone-only services on a desktop build: sign-in requests
// fail with "not available on this platform" at the next Deliver(); carrier
// billing, attribution and analytics are only logged.
std::unique_ptr<IFacebook> MakeUnavailableFacebook();
std::unique_ptr<IAppleSignIn> MakeUnavailableAppleSignIn();
std::unique_ptr<ICarrierBilling> MakeLoggingCarrierBilling();
std::unique_ptr<IDeviceInfo> MakeDesktopDeviceInfo();
std::unique_ptr<IAttribution> MakeLoggingAttribution();
std::unique_ptr<IAnalytics> MakeLoggingAnalytics();

} // namespace Platform
