/*
 * Keeps each logged event with its parameters in call order, repeats included, and sends nothing
 * anywhere, so tests can compare the list.
 */
#pragma once
#include "platform/Attribution.h"

#include <utility>
#include <vector>

namespace Platform {

class FakeAnalytics : public IAnalytics {
  public:
    void LogEvent(const std::string& name, const std::map<std::string, std::string>& params) override {
        Events.emplace_back(name, params);
    }

    std::vector<std::pair<std::string, std::map<std::string, std::string>>> Events;
};

} // namespace Platform
