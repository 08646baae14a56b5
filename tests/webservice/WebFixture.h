#pragma once
#include "core/GameManager.h"
#include "lobby/DialogLogoGame.h"
#include "lobby/DialogTopBar.h"
#include "platform/Crypto.h"
#include "support/GameFixture.h"
#include "webservice/WebService.h"

#include <algorithm>
#include <string>
#include <vector>

// The whole game on fakes with a signed-in (non-guest) player in the lobby:
// the top bar has opened the web-service link, and the service has accepted
// it unless a test asks otherwise.
class WebFixture : public GameFixture {
  protected:
    static constexpr const char* kPlayer = "10001234";

    void SetUp() override {
        GameFixture::SetUp();
        Web().strGetBonus = "GETBONUS";
        Web().strPassword = "harlowpine-test-pass";
        Web().initVector = "abcd1234efgh5678";
        Gm().ID = "100001";
    }

    WebService& Web() { return *WebService::reference; }
    GameManager& Gm() { return *GameManager::reference; }
    DialogTopBar& Bar() { return *DialogTopBar::reference; }

    // Opens the lobby for `id`; with `open` the service accepts the link.
    void EnterLobby(const std::string& id = kPlayer, bool open = true) {
        Gm().FacebookID = id;
        DialogLogoGame::reference->Hide();
        Frame();
        if (open) OpenWeb();
    }
    void OpenWeb() {
        ASSERT_NE(WebSocket(), nullptr);
        WebSocket()->ServerOpen();
        Frame();
    }
    // Service text, handled at the next frame.
    void WebReceive(const std::string& text) {
        ASSERT_NE(WebSocket(), nullptr);
        WebSocket()->ServerText(text);
        Frame();
    }
    std::vector<std::string> WebSent() {
        auto* s = WebSocket();
        return s ? s->SentText : std::vector<std::string>{};
    }
    int WebCount(const std::string& text) {
        const auto s = WebSent();
        return static_cast<int>(std::count(s.begin(), s.end(), text));
    }
    bool Logged(const std::string& line) { return std::find(mLog.begin(), mLog.end(), line) != mLog.end(); }
    bool LoggedContaining(const std::string& part) {
        return std::any_of(mLog.begin(), mLog.end(),
                           [&](const std::string& l) { return l.find(part) != std::string::npos; });
    }

    // The plain text of a bonus frame as the service reads it back.
    std::string Decipher(const std::vector<uint8_t>& frame) {
        std::string base64;
        for (size_t i = 0; i < frame.size(); i += 4) {
            EXPECT_EQ(frame[i + 1] | frame[i + 2] | frame[i + 3], 0) << "byte " << i;
            base64.push_back(static_cast<char>(frame[i]));
        }
        const auto cipher = Platform::Base64Decode(base64);
        EXPECT_TRUE(cipher.has_value()) << base64;
        if (!cipher) return {};
        const auto plain =
            Platform::Aes256CbcDecrypt(*cipher, WebService::DeriveKey(Web().strPassword), Web().initVector);
        EXPECT_TRUE(plain.has_value());
        return plain.value_or("");
    }
};
