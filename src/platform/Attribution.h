#pragma once
#include <map>
#include <string>

namespace Platform {

// Install attribution: events by token (see Settings::EventToken).
class IAttribution {
  public:
    virtual ~IAttribution() = default;
    virtual void TrackEvent(const std::string& token) = 0;
    virtual void TrackRevenue(const std::string& token, double amount, const std::string& currency) = 0;
};

// Analytics: named events with text parameters.
class IAnalytics {
  public:
    virtual ~IAnalytics() = default;
    virtual void LogEvent(const std::string& name, const std::map<std::string, std::string>& params) = 0;
};

} // namespace Platform
