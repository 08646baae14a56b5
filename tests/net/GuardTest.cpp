/*
 * Checks the wrapper that runs a message handler and turns whatever it throws into a log line and
 * a false result. Guard also writes the handler's tag to LogDebug of the GameManager, which it
 * finds by itself; GuardLogOnly leaves that field alone.
 */
#include "core/GameManager.h"
#include "engine/Scene.h"
#include "net/Fields.h"
#include "net/Guard.h"
#include "platform/Log.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

class GuardTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Platform::Log::SetCapture(&mLog);
        mScene = std::make_unique<Engine::Scene>();
        mGm = mScene->Root()->AddComponent<GameManager>();
    }
    void TearDown() override {
        // The scene owns mGm, so that pointer is dead from here on. The log capture is released
        // last, while mLog still exists.
        mScene.reset();
        Platform::Log::SetCapture(nullptr);
    }
    std::vector<std::string> mLog;
    std::unique_ptr<Engine::Scene> mScene;
    GameManager* mGm = nullptr;
};

TEST_F(GuardTest, BadNumberStopsTheHandlerKeepsWhatItStoredAndReportsIt) {
    const std::string msg = "USERINFO2#12#lots#";
    const bool finished = Net::Guard("HandleUserInfo2()", [&] {
        Net::Fields f(msg);
        mGm->Level = f.Int(1);
        // Throws on "lots". Level is already 12 and stays so, because nothing is rolled back.
        mGm->Money = f.Long(2);
        mGm->MoneyMax = 1; // never reached
    });
    EXPECT_FALSE(finished);
    EXPECT_EQ(mGm->Level, 12);
    EXPECT_EQ(mGm->MoneyMax, 0);
    EXPECT_EQ(mGm->LogDebug, "HandleUserInfo2()");
    ASSERT_EQ(mLog.size(), 1u);
    EXPECT_EQ(mLog[0], "HandleUserInfo2() field 2 is not a 64-bit integer: \"lots\"");
}

TEST_F(GuardTest, AnyThrownValueIsCaught) {
    // An int carries no message, hence the fixed text in the log line.
    EXPECT_FALSE(Net::Guard("HandleSit()", [] { throw 7; }));
    EXPECT_EQ(mGm->LogDebug, "HandleSit()");
    EXPECT_EQ(mLog.back(), "HandleSit() unknown failure");
}

TEST_F(GuardTest, CleanRunReportsNothing) {
    mGm->LogDebug = "HandleOld()";
    EXPECT_TRUE(Net::Guard("HandleSit()", [] {}));
    EXPECT_EQ(mGm->LogDebug, "HandleOld()");
    EXPECT_TRUE(mLog.empty());
}

TEST_F(GuardTest, LogOnlyVariantLeavesLogDebugAlone) {
    EXPECT_FALSE(Net::GuardLogOnly("Connect ", [] { throw std::runtime_error("no route"); }));
    EXPECT_EQ(mGm->LogDebug, "");
    EXPECT_EQ(mLog.back(), "Connect no route");
}
