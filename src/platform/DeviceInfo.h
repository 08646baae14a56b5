#pragma once
#include <string>

namespace Platform {

class IDeviceInfo {
  public:
    virtual ~IDeviceInfo() = default;
    virtual std::string Model() const = 0;
    virtual std::string OsVersion() const = 0;
    virtual std::string Carrier() const = 0; // "" when unknown
    // Has the phone's telephony information loaded (own number, SIM serial,
    // network operator and country). The game reads none of it and keeps
    // none of it: the call is only where a phone build would ask.
    virtual void LoadTelephonyInfo() = 0;
};

} // namespace Platform
