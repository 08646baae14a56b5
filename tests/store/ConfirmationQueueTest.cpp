#include "compose/Game.h"
#include "platform/desktop/FilePrefs.h"
#include "store/PurchaseConfirmations.h"
#include "store/StoreFixture.h"
#include "support/TempDir.h"

#include <filesystem>
#include <fstream>

// A purchase's confirmation stays in the prefs file until the web service
// has answered it: it goes out once the link is open, again on every new
// connection and again after 30 s without an answer, and it outlives a
// restart of the client unchanged.

namespace {

class ConfirmationQueueTest : public StoreFixture {
  protected:
    void SetUp() override {
        StoreFixture::SetUp();
        // The prefs in a real file, so a restart reads them back from disk.
        Platform::Services::Get().Prefs = std::make_unique<Platform::FilePrefs>(mPrefsFile);
    }

    // Buys a pack; the web service hears of it only if the link is open.
    void Buy(const std::string& product) {
        Iap().PurchaseButtonClick(product);
        ASSERT_EQ(Store().CompletePurchase(product, "T-" + product),
                  Platform::PurchaseProcessingResult::Complete);
    }
    // A new client on the same prefs file: a new scene and a fresh read of the file.
    void Restart() {
        mScene.reset();
        Platform::Services::Get().Prefs = std::make_unique<Platform::FilePrefs>(mPrefsFile);
        mScene = std::make_unique<Engine::Scene>();
        Game::Build(*mScene);
        Frame();
        TcpWeb::reference->Connect(kPlayer, "Nok");
        Socket()->ServerOpen();
        Frame();
    }
    std::string FileText() {
        std::ifstream in(mPrefsFile);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }
    std::vector<std::string> Confirmations() { return WebSentStarting("GOOGLEPLAYPURCHASEOK#"); }

    TestSupport::TempDir mDir{"hp-store-queue"};
    std::string mPrefsFile = mDir / "prefs.json";
};

TEST_F(ConfirmationQueueTest, KeptUntilTheServiceAnswersAndSentAgainAfterThirtySilentSeconds) {
    EnterLobby(kPlayer, false);
    Store().CompleteInit();
    Buy("150Baht");
    // The store has heard "complete"; the confirmation waits on disk.
    EXPECT_FALSE(Iap().m_PurchaseInProgress);
    EXPECT_TRUE(Confirmations().empty());
    ASSERT_EQ(PurchaseConfirmations::Pending().size(), 1u);
    const std::string start = "GOOGLEPLAYPURCHASEOK#10001234#150Baht#com.brindle.harlowpine.baht150#";
    EXPECT_NE(FileText().find(start), std::string::npos);

    OpenWeb();
    ASSERT_EQ(Confirmations().size(), 1u);
    EXPECT_TRUE(Confirmations()[0].starts_with(start));
    // Handed to the socket is not answered: it stays on disk.
    EXPECT_EQ(PurchaseConfirmations::Pending().size(), 1u);
    EXPECT_NE(FileText().find(start), std::string::npos);
    Advance(29);
    EXPECT_EQ(Confirmations().size(), 1u);
    Advance(1.5);
    ASSERT_EQ(Confirmations().size(), 2u) << "30 s without an answer: sent again";
    EXPECT_EQ(Confirmations()[1], Confirmations()[0]) << "the same buyer, product, date and time";

    WebReceive("GOOGLEPLAYBUY#1#");
    EXPECT_TRUE(PurchaseConfirmations::Pending().empty());
    EXPECT_EQ(FileText().find("GOOGLEPLAYPURCHASEOK"), std::string::npos);
    // The answer to the second sending finds nothing more to remove.
    WebReceive("GOOGLEPLAYBUY#1#");
    Advance(25);
    EXPECT_EQ(Confirmations().size(), 2u);
}

TEST_F(ConfirmationQueueTest, AnAnswerLostWithTheLinkIsAskedForAgainOnTheNextConnection) {
    EnterLobby();
    Store().CompleteInit();
    Buy("300Baht");
    ASSERT_EQ(Confirmations().size(), 1u);
    const std::string sent = Confirmations()[0];
    // The service credits it, but the link drops before the answer arrives.
    WebSocket()->ServerDrop();
    Frame();
    EXPECT_FALSE(Web().IsConnect);
    EXPECT_EQ(PurchaseConfirmations::Pending(), std::vector<std::string>{sent});
    // The lobby opens the link again: the same confirmation goes out on it.
    Bar().Hide();
    Bar().Show();
    Frame();
    OpenWeb();
    EXPECT_EQ(Confirmations(), std::vector<std::string>{sent});
    WebReceive("GOOGLEPLAYBUY#1#");
    EXPECT_TRUE(PurchaseConfirmations::Pending().empty());
}

TEST_F(ConfirmationQueueTest, AnswersTakeTheOldestFirstAndARefusalEndsTheWaitToo) {
    EnterLobby();
    Store().CompleteInit();
    Buy("300Baht");
    Buy("90Baht");
    ASSERT_EQ(Confirmations().size(), 2u);
    WebReceive("GOOGLEPLAYBUY#0#");
    const auto left = PurchaseConfirmations::Pending();
    ASSERT_EQ(left.size(), 1u);
    EXPECT_TRUE(left[0].starts_with("GOOGLEPLAYPURCHASEOK#10001234#90Baht#")) << left[0];
    EXPECT_TRUE(LoggedContaining("the web service refused a purchase confirmation"));
    WebReceive("GOOGLEPLAYBUY#1#");
    EXPECT_TRUE(PurchaseConfirmations::Pending().empty());
    // An answer with nothing waiting changes nothing.
    WebReceive("GOOGLEPLAYBUY#1#");
    EXPECT_TRUE(PurchaseConfirmations::Pending().empty());
}

TEST_F(ConfirmationQueueTest, SurvivesRestartsUnchangedUntilAnswered) {
    EnterLobby(kPlayer, false);
    Store().CompleteInit();
    Buy("300Baht");
    Buy("90Baht");
    const auto kept = PurchaseConfirmations::Pending();
    ASSERT_EQ(kept.size(), 2u);

    Restart();
    ASSERT_EQ(PurchaseConfirmations::Pending(), kept);
    // Another player signs in on this phone: the purchases stay the buyer's.
    EnterLobby("10009999");
    EXPECT_EQ(Confirmations(), kept);
    WebReceive("GOOGLEPLAYBUY#1#");
    EXPECT_EQ(PurchaseConfirmations::Pending(), std::vector<std::string>{kept[1]});

    // Ended before the second answer: it goes out again, with its first date and time.
    Restart();
    EnterLobby();
    EXPECT_EQ(Confirmations(), std::vector<std::string>{kept[1]});
    WebReceive("GOOGLEPLAYBUY#1#");
    EXPECT_TRUE(PurchaseConfirmations::Pending().empty());
    // The file is whole: no temporary left beside it (only the prefs' lock).
    size_t files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(mDir.Path()))
        files += entry.path().filename() != "prefs.json.lock";
    EXPECT_EQ(files, 1u);
}

TEST_F(ConfirmationQueueTest, AQueueKeptAsPlainTextsIsReadAndAPurchaseHandedOutTwiceIsKeptOnce) {
    // Older versions kept the texts alone.
    Platform::Services::Get().Prefs->SetString(PurchaseConfirmations::PrefsKey,
                                               R"(["GOOGLEPLAYPURCHASEOK#10001234#90Baht#x#t#"])");
    EnterLobby(kPlayer, false);
    Store().CompleteInit();
    Buy("150Baht");
    // The store did not hear "complete" (the client ended) and hands it out again.
    Store().CompletePurchase("150Baht", "T-150Baht");
    EXPECT_EQ(PurchaseConfirmations::Pending().size(), 2u);
    OpenWeb();
    const auto sent = Confirmations();
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0], "GOOGLEPLAYPURCHASEOK#10001234#90Baht#x#t#");
    EXPECT_TRUE(sent[1].starts_with("GOOGLEPLAYPURCHASEOK#10001234#150Baht#"));
}

TEST_F(ConfirmationQueueTest, ASocketStillOpeningSendsNothingYet) {
    // IsConnect is set as the connection starts; the confirmation waits for
    // the socket to open rather than for a frame queue that a failure drops.
    EnterLobby(kPlayer, false);
    ASSERT_TRUE(Web().IsConnect);
    Store().CompleteInit();
    Buy("90Baht");
    WebSocket()->ServerFail("connection refused");
    Frame();
    EXPECT_FALSE(Web().IsConnect);
    EXPECT_EQ(PurchaseConfirmations::Pending().size(), 1u);
    // The lobby opens again later: the link comes up and the confirmation goes.
    Bar().Hide();
    Bar().Show();
    Frame();
    OpenWeb();
    EXPECT_EQ(Confirmations().size(), 1u);
    WebReceive("GOOGLEPLAYBUY#1#");
    EXPECT_TRUE(PurchaseConfirmations::Pending().empty());
}

} // namespace
