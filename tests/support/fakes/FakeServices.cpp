/*
 * Fills a Services with fakes, keeps raw pointers to them for the test and installs it. Ownership
 * goes one way: the Services owns the fakes, while FakeServices only points at them. Sockets are
 * made later, on demand, through NewWebSocket; each is entered in the WebSockets list and blanks
 * its own entry when destroyed, and LiveWebSockets() counts the entries that are left.
 */
#include "support/fakes/FakeServices.h"

#include "platform/Services.h"

#include <algorithm>
#include <memory>

namespace Platform {

size_t FakeServices::LiveWebSockets() const {
    return static_cast<size_t>(
        std::count_if(WebSockets.begin(), WebSockets.end(), [](auto* s) { return s; }));
}

} // namespace Platform

namespace TestSupport {

using namespace Platform;

std::shared_ptr<FakeServices> InstallFakeServices() {
    auto s = std::make_unique<Services>();
    // NewWebSocket holds it too, so the socket registry works for callers
    // that drop the returned handle.
    auto fakes = std::make_shared<FakeServices>();
    auto own = [](auto& slot, auto*& raw, auto made) {
        // The pointer has to be read before the move, which leaves made null.
        raw = made.get();
        slot = std::move(made);
    };
    own(s->Http, fakes->Http, std::make_unique<FakeHttp>());
    own(s->Sound, fakes->Sound, std::make_unique<FakeSound>());
    own(s->Prefs, fakes->Prefs, std::make_unique<MemoryPrefs>());
    own(s->Device, fakes->Device, std::make_unique<FakeDevice>());
    own(s->Facebook, fakes->Facebook, std::make_unique<FakeFacebook>());
    own(s->AppleSignIn, fakes->AppleSignIn, std::make_unique<FakeAppleSignIn>());
    own(s->Store, fakes->Store, std::make_unique<FakeStore>());
    own(s->CarrierBilling, fakes->CarrierBilling, std::make_unique<FakeCarrierBilling>());
    own(s->DeviceInfo, fakes->DeviceInfo, std::make_unique<FakeDeviceInfo>());
    own(s->Attribution, fakes->Attribution, std::make_unique<FakeAttribution>());
    own(s->Analytics, fakes->Analytics, std::make_unique<FakeAnalytics>());
    // A socket may outlive the Services (a test that keeps one): it then
    // finds no registry to leave.
    std::weak_ptr<FakeServices> registry = fakes;
    s->NewWebSocket = [fakes, registry] {
        auto socket = std::make_unique<FakeWebSocket>();
        // The caller will own the socket; the list only observes it. Entries are blanked, not
        // erased, so they keep their creation order: after the first of two sockets is destroyed
        // the list is {nullptr, second} and LiveWebSockets() gives 1.
        fakes->WebSockets.push_back(socket.get());
        socket->OnDestroyed = [registry](FakeWebSocket* gone) {
            if (auto list = registry.lock())
                std::replace(list->WebSockets.begin(), list->WebSockets.end(), gone,
                             static_cast<FakeWebSocket*>(nullptr));
        };
        return std::unique_ptr<IWebSocket>(std::move(socket));
    };
    // The move leaves s empty, so all the wiring has to be done by this point.
    Services::Install(std::move(s));
    return fakes;
}

} // namespace TestSupport
