#pragma once
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

// The purchase confirmations that have not gone out to the web service yet.
// A confirmation is kept in the prefs (every change is saved at once, and the
// prefs file is replaced whole, never half written) from the moment the store
// reports the purchase until it has been handed to the open web-service
// link, so neither a link that is down nor a restart of the client loses a
// purchase the player has paid for. They go out oldest first.
class PurchaseConfirmations {
  public:
    static constexpr const char* PrefsKey = "PurchaseConfirmations";

    // The waiting texts, oldest first.
    static std::vector<std::string> Pending();
    static void Add(const std::string& text);
    // Hands every waiting text to `send`, oldest first, removing each from the
    // prefs as soon as it has been sent. Returns how many went.
    static size_t SendAll(const std::function<void(const std::string&)>& send);

  private:
    static void Store(const std::vector<std::string>& texts);
};
