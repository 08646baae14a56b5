/*
 * Converts the store's enum values to text, and failure names back to enum values. Each failure
 * enum has one table serving both directions, so a name written by ToString reads back as the same
 * reason; the public functions only pick the table for two templated linear searches. ProductType
 * is only turned into text and uses a switch.
 */
#include "platform/Store.h"

#include <array>
#include <utility>

namespace Platform {

namespace {

// The array size must match the rows: a surplus element would hold a null name, which Parse would
// compare with a std::string.
constexpr std::array<std::pair<InitializationFailureReason, const char*>, 4> kInitNames{{
    {InitializationFailureReason::PurchasingUnavailable, "PurchasingUnavailable"},
    {InitializationFailureReason::NoProductsAvailable, "NoProductsAvailable"},
    {InitializationFailureReason::AppNotKnown, "AppNotKnown"},
    {InitializationFailureReason::Other, "Other"},
}};

constexpr std::array<std::pair<PurchaseFailureReason, const char*>, 8> kPurchaseNames{{
    {PurchaseFailureReason::PurchasingUnavailable, "PurchasingUnavailable"},
    {PurchaseFailureReason::ExistingPurchasePending, "ExistingPurchasePending"},
    {PurchaseFailureReason::ProductUnavailable, "ProductUnavailable"},
    {PurchaseFailureReason::SignatureInvalid, "SignatureInvalid"},
    {PurchaseFailureReason::UserCancelled, "UserCancelled"},
    {PurchaseFailureReason::PaymentDeclined, "PaymentDeclined"},
    {PurchaseFailureReason::DuplicateTransaction, "DuplicateTransaction"},
    {PurchaseFailureReason::Unknown, "Unknown"},
}};

template <class E, size_t N>
const char* NameOf(const std::array<std::pair<E, const char*>, N>& names, E value) {
    for (const auto& [v, name] : names)
        if (v == value) return name;
    // Reached only by a value without a row. This text parses back as a purchase failure but not
    // as an initialisation failure, whose table has no such name.
    return "Unknown";
}

template <class E, size_t N>
bool Parse(const std::array<std::pair<E, const char*>, N>& names, const std::string& text, E* out) {
    // The match is exact and case-sensitive; *out is written only on success, so a caller's
    // default survives an unknown name.
    for (const auto& [v, name] : names)
        if (text == name) {
            *out = v;
            return true;
        }
    return false;
}

} // namespace

const char* ToString(InitializationFailureReason reason) {
    return NameOf(kInitNames, reason);
}

const char* ToString(PurchaseFailureReason reason) {
    return NameOf(kPurchaseNames, reason);
}

const char* ToString(ProductType type) {
    switch (type) {
    case ProductType::Consumable:
        return "Consumable";
    case ProductType::NonConsumable:
        return "NonConsumable";
    case ProductType::Subscription:
        return "Subscription";
    }
    return "Consumable";
}

bool ParseInitializationFailure(const std::string& name, InitializationFailureReason* out) {
    return Parse(kInitNames, name, out);
}

bool ParsePurchaseFailure(const std::string& name, PurchaseFailureReason* out) {
    return Parse(kPurchaseNames, name, out);
}

} // namespace Platform
