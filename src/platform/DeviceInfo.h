#pragma once
#include <string>

namespace Platform {

class IDeviceInfo {
  public:
    virtual ~IDeviceInfo() = default;
    virtual std::string Model() const = 0;
    virtual std::string OsVersion() const = 0;
    virtual std::string Carrier() const = 0; // "" when unknown
};

} // namespace Platform
