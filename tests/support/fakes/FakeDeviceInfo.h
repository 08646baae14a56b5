/*
 * Answers device queries from fields a test can overwrite; loading telephony info is only counted
 * and leaves the carrier name, empty by default, unchanged.
 */
#pragma once
#include "platform/DeviceInfo.h"

namespace Platform {

class FakeDeviceInfo : public IDeviceInfo {
  public:
    std::string Model() const override { return ModelName; }
    std::string OsVersion() const override { return Os; }
    std::string Carrier() const override { return CarrierName; }
    void LoadTelephonyInfo() override { ++TelephonyLoads; }

    std::string ModelName = "TestPhone";
    std::string Os = "TestOS 1.0";
    std::string CarrierName;
    int TelephonyLoads = 0;
};

} // namespace Platform
