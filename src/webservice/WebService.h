#pragma once
#include "core/Money.h"
#include "engine/Node.h"

// The web-service link (rankings, bonus codes, store flags), open while the
// lobby is on screen.
class WebService : public Engine::Component {
  public:
    static WebService* reference;
    WebService() {
        reference = this;
        RunWhenInactive = true;
    }
    ~WebService() override {
        if (reference == this) reference = nullptr;
    }
    bool IsConnect = false;
    void Connect() {}
    void Disconnect() { IsConnect = false; }
    // Asks whether the bonus-code entry is open.
    void OpenBonus() {}
    // Asks for the top-money list.
    void GetTopMoney() {}
    // Redeems a bonus code.
    void GetBonus(const std::string& code) { (void)code; }
    // True while the socket is open and frames go out at once.
    bool IsOpen() const { return false; }
    void SendStringTCP(const std::string& text) { (void)text; }
    // Asks for the store and carrier flags.
    void GetGooglePlay() {}
    // The store's pack check.
    void SendGooglePlayCanBuy(int32_t packType) { (void)packType; }
    // The device's local date and time, short date and long time.
    static std::string LocalDateTime() { return {}; }
    static std::string ConvertMoney(int64_t v) { return FormatMoney(v, MoneyFormat::Grouped); }
};
