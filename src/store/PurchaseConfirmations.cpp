/*
 * Keeps a queue of texts as a JSON array under one prefs key. Nothing is cached: Pending reads the
 * whole queue and Store writes it whole, so Add and SendAll both read, change and write back.
 */
#include "store/PurchaseConfirmations.h"
#include "platform/Log.h"
#include "platform/Services.h"

#include <nlohmann/json.hpp>

namespace {

Platform::IPrefs* Prefs() {
    return Platform::Services::IsInstalled() ? Platform::Services::Get().Prefs.get() : nullptr;
}

} // namespace

std::vector<std::string> PurchaseConfirmations::Pending() {
    auto* prefs = Prefs();
    if (!prefs) return {};
    const std::string text = prefs->GetString(PrefsKey, "");
    if (text.empty()) return {};
    // With exceptions turned off, malformed text parses to a discarded value, which fails the
    // array test below instead of throwing.
    const auto parsed = nlohmann::json::parse(text, nullptr, false);
    std::vector<std::string> out;
    if (!parsed.is_array()) {
        Platform::Log::Warn("PurchaseConfirmations: the stored queue is not a list; ignoring it");
        return out;
    }
    for (const auto& item : parsed)
        if (item.is_string()) out.push_back(item.get<std::string>());
    return out;
}

void PurchaseConfirmations::Store(const std::vector<std::string>& texts) {
    auto* prefs = Prefs();
    if (!prefs) {
        Platform::Log::Error("PurchaseConfirmations: no prefs to keep the confirmations in");
        return;
    }
    prefs->SetString(PrefsKey, nlohmann::json(texts).dump());
    prefs->Save();
}

void PurchaseConfirmations::Add(const std::string& text) {
    auto texts = Pending();
    texts.push_back(text);
    Store(texts);
}

size_t PurchaseConfirmations::SendAll(const std::function<void(const std::string&)>& send) {
    size_t sent = 0;
    auto texts = Pending();
    while (!texts.empty()) {
        // Sent first, removed after: a stop between the two sends this text again in the next run
        // instead of losing it.
        send(texts.front());
        texts.erase(texts.begin());
        Store(texts);
        ++sent;
    }
    return sent;
}
