#include "compose/Game.h"
#include "platform/desktop/FilePrefs.h"
#include "store/PurchaseConfirmations.h"
#include "store/StoreFixture.h"
#include "support/TempDir.h"

#include <filesystem>
#include <fstream>

// A purchase completed while the web-service link is down is kept in the
// prefs file and confirmed, oldest first, once the link is up again, even
// after the client has been restarted.

namespace {

class ConfirmationQueueTest : public StoreFixture {
  protected:
    void SetUp() override {
        StoreFixture::SetUp();
        // The prefs in a real file, so a restart reads them back from disk.
        Platform::Services::Get().Prefs = std::make_unique<Platform::FilePrefs>(mPrefsFile);
    }

    // Buys a pack with the lobby open and the web service not answering.
    void BuyWhileTheLinkIsDown(const std::string& product) {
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

    TestSupport::TempDir mDir{"hp-store-queue"};
    std::string mPrefsFile = mDir / "prefs.json";
};

TEST_F(ConfirmationQueueTest, KeptWhileTheLinkIsDownAndSentWhenItOpens) {
    EnterLobby(kPlayer, false);
    Store().CompleteInit();
    BuyWhileTheLinkIsDown("150Baht");
    // The store has heard "complete"; the confirmation waits on disk.
    EXPECT_FALSE(Iap().m_PurchaseInProgress);
    EXPECT_TRUE(WebSentStarting("GOOGLEPLAYPURCHASEOK#").empty());
    ASSERT_EQ(PurchaseConfirmations::Pending().size(), 1u);
    EXPECT_NE(FileText().find("GOOGLEPLAYPURCHASEOK#10001234#150Baht#com.brindle.harlowpine.baht150#"),
              std::string::npos);
    Advance(5);
    EXPECT_TRUE(WebSentStarting("GOOGLEPLAYPURCHASEOK#").empty());

    OpenWeb();
    const auto sent = WebSentStarting("GOOGLEPLAYPURCHASEOK#");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_TRUE(sent[0].starts_with("GOOGLEPLAYPURCHASEOK#10001234#150Baht#com.brindle.harlowpine.baht150#"));
    EXPECT_TRUE(PurchaseConfirmations::Pending().empty());
    EXPECT_EQ(FileText().find("GOOGLEPLAYPURCHASEOK"), std::string::npos);
    // Sent once: later frames send nothing more.
    Advance(1);
    EXPECT_EQ(WebSentStarting("GOOGLEPLAYPURCHASEOK#").size(), 1u);
}

TEST_F(ConfirmationQueueTest, SurvivesARestartAndGoesOutOldestFirst) {
    EnterLobby(kPlayer, false);
    Store().CompleteInit();
    BuyWhileTheLinkIsDown("300Baht");
    BuyWhileTheLinkIsDown("90Baht");
    ASSERT_EQ(PurchaseConfirmations::Pending().size(), 2u);

    Restart();
    ASSERT_EQ(PurchaseConfirmations::Pending().size(), 2u);
    // Another player signs in on this phone: the purchases stay the buyer's.
    EnterLobby("10009999");
    const auto sent = WebSentStarting("GOOGLEPLAYPURCHASEOK#");
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_TRUE(sent[0].starts_with("GOOGLEPLAYPURCHASEOK#10001234#300Baht#com.brindle.harlowpine.baht300#"));
    EXPECT_TRUE(sent[1].starts_with("GOOGLEPLAYPURCHASEOK#10001234#90Baht#com.brindle.harlowpine.baht90#"));
    EXPECT_TRUE(PurchaseConfirmations::Pending().empty());
    // The file is whole: no temporary left beside it.
    size_t files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(mDir.Path())) {
        (void)entry;
        ++files;
    }
    EXPECT_EQ(files, 1u);
}

TEST_F(ConfirmationQueueTest, ASocketStillOpeningSendsNothingYet) {
    // IsConnect is set as the connection starts; the confirmation waits for
    // the socket to open rather than for a frame queue that a failure drops.
    EnterLobby(kPlayer, false);
    ASSERT_TRUE(Web().IsConnect);
    Store().CompleteInit();
    BuyWhileTheLinkIsDown("90Baht");
    WebSocket()->ServerFail("connection refused");
    Frame();
    EXPECT_FALSE(Web().IsConnect);
    EXPECT_EQ(PurchaseConfirmations::Pending().size(), 1u);
    // The lobby opens again later: the link comes up and the confirmation goes.
    Bar().Hide();
    Bar().Show();
    Frame();
    OpenWeb();
    EXPECT_EQ(WebSentStarting("GOOGLEPLAYPURCHASEOK#10001234#90Baht#").size(), 1u);
    EXPECT_TRUE(PurchaseConfirmations::Pending().empty());
}

} // namespace
