/*
 * Holds the one installed set of services and passes each Deliver call on to those present,
 * skipping null fields.
 */
#include "platform/Services.h"

#include <stdexcept>

namespace Platform {
namespace {
std::unique_ptr<Services> gInstalled;
}

void Services::Deliver() {
    if (Http) Http->Deliver();
    if (Facebook) Facebook->Deliver();
    if (AppleSignIn) AppleSignIn->Deliver();
    if (Store) Store->Deliver();
    if (CarrierBilling) CarrierBilling->Deliver();
}

Services& Services::Get() {
    if (!gInstalled) throw std::logic_error("Platform::Services used before Services::Install");
    return *gInstalled;
}

bool Services::IsInstalled() {
    return gInstalled != nullptr;
}

void Services::Install(std::unique_ptr<Services> services) {
    // The new set is in place before the old one is destroyed, so old destructors that call Get()
    // reach the new set.
    auto old = std::move(gInstalled);
    gInstalled = std::move(services);
    old.reset();
}

} // namespace Platform
