/*
 * Keeps preferences in a map that lives as long as the object, so nothing carries over from one
 * instance to the next.
 */
#pragma once
#include "platform/Prefs.h"

#include <map>
#include <variant>

namespace Platform {

// In-memory IPrefs for tests; Saves counts the Save calls.
class MemoryPrefs : public IPrefs {
  public:
    int GetInt(const std::string& key, int def) const override;
    void SetInt(const std::string& key, int value) override;
    std::string GetString(const std::string& key, const std::string& def) const override;
    void SetString(const std::string& key, const std::string& value) override;
    void Save() override { ++Saves; }
    // True for a value of either type, so GetInt() can still return its default for a key that is
    // present.
    bool Has(const std::string& key) const { return mValues.count(key) > 0; }

    int Saves = 0;

  private:
    std::map<std::string, std::variant<int, std::string>> mValues;
};

} // namespace Platform
