/*
 * Carries a top-up from the button press to the payment page. Start() only queues steps on the
 * owner's sequence; they run later and share one small status object with the download callback.
 * Channels with a status path wait for that callback, and all of them then pause before the open
 * check. If it passes, OpenPaymentPage() builds the address from the settings, the clock and the
 * player's ids, and hands it to EndSession.
 */
#include "store/TopUp.h"
#include "core/GameManager.h"
#include "engine/Scene.h"
#include "platform/Log.h"
#include "platform/PercentEncoding.h"
#include "platform/Services.h"
#include "platform/Settings.h"
#include "platform/WallClock.h"
#include "store/DialogShop.h"

#include <memory>

std::function<std::chrono::system_clock::time_point()> TopUp::WallClock;

// The rows are static, so the returned reference stays valid after the call.
const TopUp::Channel& TopUp::Of(TopUpChannel channel) {
    static const Channel kOne2Call{"One2CallEvent", "12call", "/onetocall.php"};
    static const Channel kTrueMoney{"TrueMoneyEvent", "truemoney", "/truemoney.php"};
    static const Channel kMOL{"MOLEvent", "molpoint", nullptr};
    static const Channel kZest{"ZestEvent", "zest", nullptr};
    switch (channel) {
    case TopUpChannel::One2Call:
        return kOne2Call;
    case TopUpChannel::TrueMoney:
        return kTrueMoney;
    case TopUpChannel::MOL:
        return kMOL;
    case TopUpChannel::Zest:
        return kZest;
    }
    // Reached only by a value outside the enum, which is treated as Zest.
    return kZest;
}

bool TopUp::StatusSaysOpen(const Platform::HttpResponse& response) {
    if (!response.Ok() || response.Body.empty()) return true;
    // The match is exact: a "1" followed by a line break counts as closed.
    return response.Body == "1";
}

uint64_t TopUp::WindowsFileTime(std::chrono::system_clock::time_point t) {
    using namespace std::chrono;
    // Seconds from 1601-01-01 to 1970-01-01.
    constexpr uint64_t kEpochGap = 11644473600ull;
    // One tick is 100 ns. One second after the start of 1970 is 10000000 ticks, which gives
    // 116444736010000000 with the gap added.
    const auto ticks =
        duration_cast<duration<int64_t, std::ratio<1, 10'000'000>>>(t.time_since_epoch()).count();
    return kEpochGap * 10'000'000ull + static_cast<uint64_t>(ticks);
}

std::string TopUp::OrderNumber(uint64_t fileTime, const std::string& playerId) {
    return std::to_string(fileTime) + "AN" + playerId;
}

std::string TopUp::PaymentAddress(const Platform::Settings& settings, const std::string& orderNumber,
                                  const std::string& facebookId, TopUpChannel channel) {
    // Encoding keeps a "&" or "#" inside a value, such as the back address, from ending its field
    // early. Order number "116444736010000000AN42" goes out as mref_id "M116444736010000000AN42".
    return settings.PaymentPageURL +
           "?r=site/index&merchantid=" + Platform::PercentEncoding::Encode(settings.MerchantID) +
           "&mref_id=" + Platform::PercentEncoding::Encode("M" + orderNumber) +
           "&gameid=20&cus_id=" + Platform::PercentEncoding::Encode(facebookId) +
           "&channel=" + Platform::PercentEncoding::Encode(Of(channel).Value) +
           "&back_url=" + Platform::PercentEncoding::Encode(settings.MerchantBackURL);
}

void TopUp::Start(Engine::Node* owner, TopUpChannel channel, TopUpFrom from) {
    const Channel& c = Of(channel);
    struct Status {
        bool Done = false;
        // Starts true, so MOL and Zest, which have no status path, pass the check below.
        bool Open = true;
    };
    // Shared ownership, because the callback and the steps run after Start() has returned and its
    // locals are gone.
    auto status = std::make_shared<Status>();
    auto& seq = Engine::Sequences().Start(owner, c.Sequence);
    if (c.StatusPath) {
        const std::string url = Platform::Settings::reference().TopUpStatusHost + c.StatusPath;
        const std::string name = c.Sequence;
        seq.Do([status, url, name] {
               Platform::Services::Get().Http->Get(url, [status, name](const Platform::HttpResponse& r) {
                   status->Open = StatusSaysOpen(r);
                   // Set after a failed download too, since the Until step holds the sequence
                   // until it is true; Open is set first so the later check reads the final
                   // verdict.
                   status->Done = true;
                   Platform::Log::Write(
                       name + " : status " +
                       (r.Ok() ? "\"" + r.Body.substr(0, 32) + "\""
                               : (r.Error.empty() ? "HTTP " + std::to_string(r.Status) : r.Error)) +
                       (status->Open ? ", open" : ", closed"));
               });
           })
            .Until([status] { return status->Done; });
    }
    seq.Wait(1)
        .DoIf([status] {
            // The result decides whether the payment step that follows runs; a closed channel
            // shows its notice, if there is a shop dialog, and goes no further.
            if (status->Open) return true;
            if (DialogShop::reference) DialogShop::reference->ShowChannelClosed();
            return false;
        })
        .Do([channel, from] { OpenPaymentPage(channel, from); });
}

void TopUp::OpenPaymentPage(TopUpChannel channel, TopUpFrom from) {
    auto& gm = TheGame();
    const auto now = WallClock ? WallClock() : Platform::WallTime::Now().At;
    const std::string address = PaymentAddress(
        Platform::Settings::reference(), OrderNumber(WindowsFileTime(now), gm.ID), gm.FacebookID, channel);
    if (from == TopUpFrom::ShopTabs) {
        Screens::HideIfShowing(ScreenId::Shop);
        Screens::HideIfShowing(ScreenId::Profile);
    } else {
        for (ScreenId id : {ScreenId::RoomList, ScreenId::Shop, ScreenId::Profile, ScreenId::Document})
            Screens::HideIfShowing(id);
    }
    // The page opens in the system browser once the sign-in screen shows: the
    // player pays there and signs in again to see the chips.
    gm.EndSession({.Name = Of(channel).Sequence, .OpenUrl = address});
    gm.LogDeck = "0,0";
}
