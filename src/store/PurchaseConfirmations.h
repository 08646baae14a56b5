#pragma once
#include <string>
#include <vector>

// The purchase confirmations the web service has not answered yet. A
// confirmation is kept in the prefs (every change is saved at once, and the
// prefs file is replaced whole, never half written) from the moment the store
// reports the purchase until the service's answer to it has arrived, so
// neither a link that is down, a service that does not answer nor a restart
// of the client loses a purchase the player has paid for. The texts are kept
// as they were made: buyer, product and the date and time of the purchase.
//
// Stored under PrefsKey as a JSON list, oldest first, of objects {"Text",
// "Transaction"} (the store's transaction id, empty when it gave none); plain
// strings, as older versions kept them, are read as texts without one.
class PurchaseConfirmations {
  public:
    static constexpr const char* PrefsKey = "PurchaseConfirmations";

    struct Entry {
        std::string Text;
        std::string Transaction;
    };

    // The waiting confirmations, oldest first.
    static std::vector<Entry> Entries();
    // Their texts, oldest first.
    static std::vector<std::string> Pending();
    static void Add(const std::string& text, const std::string& transaction = {});
    // A confirmation of that store transaction is waiting.
    static bool Holds(const std::string& transaction);
    // Removes the oldest confirmation with this text; false when there is none.
    static bool Remove(const std::string& text);

  private:
    static void Store(const std::vector<Entry>& entries);
};
