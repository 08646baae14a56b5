#pragma once
#include "core/GameManager.h"
#include "envelope/DialogAngPoa.h"
#include "envelope/NetAngPoa.h"
#include "core/DialogFreeBonus.h"
#include "platform/Settings.h"
#include "support/GameFixture.h"

#include <algorithm>
#include <string>

// Signed in as a guest; the red-envelope link is opened on demand and its
// socket played by the test.
class EnvelopeFixture : public GameFixture {
  protected:
    void SetUp() override {
        GameFixture::SetUp();
        ConnectGuest();
        mGameSocket = Socket();
        // As on entering the lobby.
        NetAngPoa::reference->Reset();
        Platform::Settings::reference().Events["AngPoa"] = "angpoa";
    }

    NetAngPoa& Link() { return *NetAngPoa::reference; }
    DialogAngPoa& Screen() { return *DialogAngPoa::reference; }
    const std::string& Me() { return GameManager::reference->FacebookID; }
    Platform::FakeWebSocket* Envelope() { return mEnvelope; }
    // The newest socket made for the red-envelope server (the lobby's web
    // service makes sockets of its own).
    Platform::FakeWebSocket* LastEnvelopeSocket() {
        const auto& all = Fakes().WebSockets;
        for (auto it = all.rbegin(); it != all.rend(); ++it)
            if (!(*it)->Connected.empty() && (*it)->Connected.back() == NetAngPoa::Url()) return *it;
        return nullptr;
    }

    // Taps the profile's button, lets the server accept and greet.
    void TapProfileButton() {
        auto* b = dynamic_cast<Engine::Button*>(Find("DialogProfile/Box/Card/ButtonAngPoa"));
        ASSERT_NE(b, nullptr);
        ASSERT_TRUE(b->OnClick);
        b->OnClick();
    }
    void OpenLink() {
        TapProfileButton();
        mEnvelope = LastEnvelopeSocket();
        ASSERT_NE(mEnvelope, mGameSocket);
        mEnvelope->ServerOpen();
        mEnvelope->ServerText("ANGPOA-CONNECTED");
        Frame();
    }
    void Say(const std::string& text) {
        mEnvelope->ServerText(text);
        Frame();
    }
    static std::string Counts(const std::string& id, const std::string& counts = "3#0#2#0#0#0#1") {
        return "ANGPOA-CHECKCOUNT#1#" + id + "#" + counts + "#";
    }
    // The draw screen open with the given counts.
    void OpenDraw(const std::string& counts = "3#0#2#0#0#0#1") {
        OpenLink();
        Say(Counts(Me(), counts));
        ASSERT_TRUE(Screen().IsShowing);
    }
    // Class 50, envelope `card`.
    void Draw(int card = 2) {
        Click("DialogAngPoa/Classes/Button50");
        Click("DialogAngPoa/ButtonAngPoa" + std::to_string(card));
    }
    static std::string DrawReply(const std::string& id, int kind = 3, const std::string& amount = "2500000",
                                 const std::string& tail = "") {
        return "ANGPOA-GIVEANGPOA#1#" + id + "#2#0#2#0#0#0#1#" + std::to_string(kind) + "#" + amount + "#" +
               tail;
    }
    bool SentOnEnvelope(const std::string& text) {
        const auto& s = mEnvelope->SentText;
        return std::find(s.begin(), s.end(), text) != s.end();
    }
    bool Logged(const std::string& line) { return std::find(mLog.begin(), mLog.end(), line) != mLog.end(); }
    bool CardsShowing() { return Active("DialogAngPoa/ButtonAngPoa1"); }
    // The chips-won dialog, and the amount it was last given (empty until then).
    bool BonusShowing() { return Active("DialogFreeBonus"); }
    std::string BonusAmount() { return Label("DialogFreeBonus/Box/LabelChip"); }
    bool ClassesShowing() { return Active("DialogAngPoa/Classes/Button50"); }
    bool Blocked() { return Active("DialogAngPoa/BlockClick"); }
    std::string CardSprite(int card) {
        return static_cast<Engine::Picture*>(Find("DialogAngPoa/ButtonAngPoa" + std::to_string(card)))
            ->Sprite();
    }
    std::string Label(const std::string& path) { return static_cast<Engine::Label*>(Find(path))->Text(); }

    Platform::FakeWebSocket* mGameSocket = nullptr;
    Platform::FakeWebSocket* mEnvelope = nullptr;
};
