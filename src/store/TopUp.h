#pragma once
#include "engine/Node.h"
#include "platform/Http.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>

namespace Platform {
struct Settings;
}

enum class TopUpChannel { One2Call, TrueMoney, MOL, Zest };

// Which controls started a top-up: the shop's own channel tabs, or the
// stand-alone channel buttons (which may sit beside other lobby panels).
enum class TopUpFrom { ShopTabs, ChannelButtons };

// Top-up through the payment provider's web page. One timed sequence per
// channel, on the pressed control: the channel's status check (One-2-Call and
// TrueMoney only), a second's wait, then either the closed-channel notice for
// 3 s or the payment page in the system browser and the end of the session
// (the player signs in again to see the chips).
class TopUp {
  public:
    struct Channel {
        const char* Sequence;   // "One2CallEvent", ...
        const char* Value;      // the payment page's channel value
        const char* StatusPath; // on the status host; nullptr for none
    };
    static const Channel& Of(TopUpChannel channel);

    static void Start(Engine::Node* owner, TopUpChannel channel, TopUpFrom from);

    // A status page opens its channel exactly when it answers "1"; any other
    // non-empty answer closes it; a failed download or an empty answer
    // leaves it open.
    static bool StatusSaysOpen(const Platform::HttpResponse& response);

    // 100-nanosecond intervals since 1 January 1601 (UTC).
    static uint64_t WindowsFileTime(std::chrono::system_clock::time_point t);
    // The order number: the file time in decimal, "AN" and the player's id.
    static std::string OrderNumber(uint64_t fileTime, const std::string& playerId);
    // The payment page's address for one order. Every value placed in the
    // query is percent-encoded.
    static std::string PaymentAddress(const Platform::Settings& settings, const std::string& orderNumber,
                                      const std::string& facebookId, TopUpChannel channel);

    // The wall clock of the order numbers; tests set their own, and an empty
    // one means the system clock.
    static std::function<std::chrono::system_clock::time_point()> WallClock;

  private:
    static void OpenPaymentPage(TopUpChannel channel, TopUpFrom from);
};
