/*
 * Checks the order in which a scene does its work within one frame, and that fixed updates follow
 * scaled game time. A component, a frame pump, a sequence and a tween write into one vector, which
 * the tests then compare or count.
 */
#include "SceneFixture.h"

using namespace Engine;

namespace {
struct Recorder : Component {
    std::vector<std::string>* Log = nullptr;
    void FixedUpdate() override { Log->push_back("fixed"); }
    void Update() override { Log->push_back("update"); }
};
} // namespace

class FrameOrderTest : public SceneTest {};

TEST_F(FrameOrderTest, FramesPumpTicksUpdatesSequencesTweensInOrder) {
    std::vector<std::string> log;
    auto* n = Root()->Add<Node>("N");
    n->AddComponent<Recorder>()->Log = &log;
    mScene->AddFramePump([&] { log.push_back("pump"); });
    mScene->Sequences().Start(n).WaitFrame().Do([&] { log.push_back("sequence"); });
    mScene->Tweens().Delay(n, 0).OnComplete([&] { log.push_back("tween"); });
    Frame(0.05f); // two fixed steps are due; the one-frame wait began before this frame
    EXPECT_EQ(log, (std::vector<std::string>{"pump", "fixed", "fixed", "update", "sequence", "tween"}));
    log.clear();
    // The 50 ticks per second counted in the next test mean a step of 0.02. The frame of 0.05 used
    // two and left 0.01; with 0.005 more that is 0.015, too little for another.
    Frame(0.005f);
    EXPECT_EQ(log, (std::vector<std::string>{"pump", "update"}));
}

TEST_F(FrameOrderTest, FixedTicksFollowGameTime) {
    std::vector<std::string> log;
    auto* n = Root()->Add<Node>("N");
    n->AddComponent<Recorder>()->Log = &log;
    Advance(1.0, 0.1f);
    EXPECT_EQ(std::count(log.begin(), log.end(), "fixed"), 50);
    mScene->GetClock().TimeScale = 0;
    log.clear();
    Advance(1.0, 0.1f);
    EXPECT_EQ(std::count(log.begin(), log.end(), "fixed"), 0);
}
