/*
 * Keeps a durable queue of confirmations as JSON text under one prefs key. No copy stays in
 * memory: Pending, Holds, Add and Remove each parse the stored text afresh through Entries(), and
 * a change is written back as a whole list by Store(). Add appends at the end and Remove searches
 * from the front, which keeps the list oldest first.
 */
#include "store/PurchaseConfirmations.h"
#include "platform/Log.h"
#include "platform/Services.h"

#include <nlohmann/json.hpp>

namespace {

// Null until the services are installed, so callers must check it.
Platform::IPrefs* InstalledPrefs() {
    return Platform::Services::IsInstalled() ? Platform::Services::Get().Prefs.get() : nullptr;
}

} // namespace

std::vector<PurchaseConfirmations::Entry> PurchaseConfirmations::Entries() {
    auto* prefs = InstalledPrefs();
    if (!prefs) return {};
    const std::string text = prefs->GetString(PrefsKey, "");
    if (text.empty()) return {};
    // The false argument turns exceptions off: malformed text gives a discarded value, which is
    // not an array and so takes the warning path below.
    const auto parsed = nlohmann::json::parse(text, nullptr, false);
    std::vector<Entry> out;
    if (!parsed.is_array()) {
        Platform::Log::Warn("PurchaseConfirmations: the stored queue is not a list; ignoring it");
        return out;
    }
    for (const auto& item : parsed) {
        if (item.is_string()) {
            out.push_back({item.get<std::string>(), {}});
        } else if (item.is_object()) {
            const auto text = item.find("Text");
            // An entry without a text cannot be sent, so it is left out, and the next Store()
            // drops it from the prefs too.
            if (text == item.end() || !text->is_string()) continue;
            const auto transaction = item.find("Transaction");
            out.push_back({text->get<std::string>(), transaction != item.end() && transaction->is_string()
                                                         ? transaction->get<std::string>()
                                                         : std::string()});
        }
    }
    return out;
}

std::vector<std::string> PurchaseConfirmations::Pending() {
    std::vector<std::string> out;
    for (auto& entry : Entries())
        out.push_back(std::move(entry.Text));
    return out;
}

void PurchaseConfirmations::Store(const std::vector<Entry>& entries) {
    auto* prefs = InstalledPrefs();
    if (!prefs) {
        Platform::Log::Error("PurchaseConfirmations: no prefs to keep the confirmations in");
        return;
    }
    auto list = nlohmann::json::array();
    for (const auto& entry : entries)
        list.push_back({{"Text", entry.Text}, {"Transaction", entry.Transaction}});
    prefs->SetString(PrefsKey, list.dump());
    prefs->Save();
}

void PurchaseConfirmations::Add(const std::string& text, const std::string& transaction) {
    auto entries = Entries();
    entries.push_back({text, transaction});
    Store(entries);
}

bool PurchaseConfirmations::Holds(const std::string& transaction) {
    // Entries stored without a transaction id hold an empty one, so an empty argument would match
    // an unrelated purchase.
    if (transaction.empty()) return false;
    for (const auto& entry : Entries())
        if (entry.Transaction == transaction) return true;
    return false;
}

bool PurchaseConfirmations::Remove(const std::string& text) {
    auto entries = Entries();
    for (auto it = entries.begin(); it != entries.end(); ++it) {
        if (it->Text != text) continue;
        // Erasing invalidates the iterator, so the loop has to end here. Only one copy goes: from
        // A, B, A, removing A leaves B, A.
        entries.erase(it);
        Store(entries);
        return true;
    }
    return false;
}
