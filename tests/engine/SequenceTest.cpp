/*
 * Runs chains of steps on the scene's manual clock, so half a minute of game time costs only the
 * frames that are stepped. A test starts a chain with an owner, advances the scene and then reads
 * what the steps wrote into its local variables. Steps run inside the scene's updates, and a chain
 * ends when its steps run out, when it is stopped, when a step throws or when its owner is
 * destroyed.
 */
#include "SceneFixture.h"
#include "engine/Failure.h"

#include <cmath>
#include <stdexcept>

using namespace Engine;

class SequenceTest : public SceneTest {};

TEST_F(SequenceTest, WaitsCountGameSecondsFromStart) {
    auto* owner = Root()->Add<Node>("Owner");
    std::vector<double> at;
    mScene->Sequences()
        .Start(owner, "S")
        .Wait(1.0)
        .Do([&] { at.push_back(mScene->Now()); })
        .Wait(0.5)
        .Do([&] { at.push_back(mScene->Now()); });
    // Stops at 0.99 s, just short of the wait, then goes on to 1.01 s. The tolerances below allow
    // one step of 0.01 s for the first wait and two for both, since each wait can overrun by up to
    // a step.
    Advance(0.99, 0.01f);
    EXPECT_TRUE(at.empty());
    Advance(0.02, 0.01f);
    ASSERT_EQ(at.size(), 1u);
    EXPECT_NEAR(at[0], 1.0, 0.011);
    Advance(0.6, 0.01f);
    ASSERT_EQ(at.size(), 2u);
    EXPECT_NEAR(at[1], 1.5, 0.021);
}

TEST_F(SequenceTest, EachStartRunsItsOwnTimer) {
    // Show at 0 s and again at 20 s: the first timer hides at 30 s.
    auto* owner = Root()->Add<Node>("DialogWaiting");
    int hides = 0;
    auto show = [&] { mScene->Sequences().Start(owner, "AutoHide").Wait(30).Do([&] { ++hides; }); };
    show();
    Advance(20, 0.1f);
    show();
    // This reaches 29.8 s and the next advance 30.2 s. If the second start had replaced the first,
    // nothing would hide before 50 s. The last advance reaches 50.2 s, where the second timer
    // fires.
    Advance(9.8, 0.1f);
    EXPECT_EQ(hides, 0);
    Advance(0.4, 0.1f);
    EXPECT_EQ(hides, 1);
    Advance(20, 0.1f);
    EXPECT_EQ(hides, 2);
}

TEST_F(SequenceTest, ScaledToZeroClockStopsSequences) {
    auto* owner = Root()->Add<Node>("Owner");
    bool ran = false;
    mScene->Sequences().Start(owner).Wait(1).Do([&] { ran = true; });
    // With a scale of zero the five seconds add no game time, so the full wait of 1 s is still
    // ahead when the scale returns to 1.
    mScene->GetClock().TimeScale = 0;
    Advance(5);
    EXPECT_FALSE(ran);
    mScene->GetClock().TimeScale = 1;
    Advance(1.05);
    EXPECT_TRUE(ran);
}

TEST_F(SequenceTest, DestroyedOwnerStopsItsSequencesMidChain) {
    auto* owner = Root()->Add<Node>("Owner");
    int steps = 0;
    mScene->Sequences().Start(owner).Do([&] { ++steps; }).Wait(1).Do([&] { ++steps; });
    // The first step has no wait before it and runs in this frame, leaving the chain inside its
    // wait when the owner goes.
    Frame();
    EXPECT_EQ(steps, 1);
    owner->Destroy();
    Advance(2);
    EXPECT_EQ(steps, 1);
    EXPECT_EQ(mScene->Sequences().Count(), 0u);
}

TEST_F(SequenceTest, FrameAndUntilWaitsAndStopByName) {
    auto* owner = Root()->Add<Node>("Owner");
    bool ready = false;
    std::vector<uint64_t> frames;
    mScene->Sequences()
        .Start(owner, "Post")
        .Do([&] { frames.push_back(mScene->FrameCount()); })
        .WaitFrame()
        .Do([&] { frames.push_back(mScene->FrameCount()); })
        .Until([&] { return ready; })
        .Do([&] { frames.push_back(mScene->FrameCount()); });
    mScene->Sequences().Start(owner, "Other").Wait(0.5).Do([&] { frames.push_back(999); });
    // Ends before the other chain's 0.5 s, so only the two steps ahead of Until have run.
    // WaitFrame puts them exactly one frame apart.
    Advance(0.2);
    ASSERT_EQ(frames.size(), 2u);
    EXPECT_EQ(frames[1], frames[0] + 1);
    // Stopping takes the owner and the name, so the chain called "Post" carries on. Had the stop
    // failed, 999 would be recorded during the next second.
    mScene->Sequences().Stop(owner, "Other");
    ready = true;
    Advance(1);
    ASSERT_EQ(frames.size(), 3u);
    EXPECT_NE(frames.back(), 999u);
}

TEST_F(SequenceTest, StepMayStartAnotherAndDestroyItsOwner) {
    auto* owner = Root()->Add<Node>("Owner");
    int inner = 0;
    bool after = false;
    mScene->Sequences()
        .Start(owner)
        .Do([&] {
            // A null owner ties the new chain to no node, so it outlives the destruction on the
            // next line and still runs its step.
            mScene->Sequences().Start(nullptr).Do([&] { ++inner; });
            owner->Destroy();
        })
        .Do([&] { after = true; });
    Advance(0.1);
    EXPECT_EQ(inner, 1);
    EXPECT_FALSE(after);
}

TEST_F(SequenceTest, AFailingStepEndsItsSequenceAndIsReported) {
    std::vector<std::string> reports;
    // The handler is global and captures a local list by reference, so it is reset before this
    // test returns.
    Failure::SetHandler(
        [&](const std::string& where, const std::string& what) { reports.push_back(where + ": " + what); });
    auto* owner = Root()->Add<Node>("Owner");
    bool after = false, other = false;
    mScene->Sequences().Start(owner, "Reveal").Do([] { throw std::runtime_error("bad card"); }).Do([&] {
        after = true;
    });
    mScene->Sequences().Start(owner, "Other").WaitFrame().Do([&] { other = true; });
    mScene->Tweens().Delay(owner, 0).OnComplete([] { throw std::runtime_error("bad chip"); });
    Advance(0.1);
    Failure::SetHandler(nullptr);
    EXPECT_FALSE(after);
    EXPECT_TRUE(other);
    // A sequence is reported under its name, a tween simply as "tween". Both throw inside the
    // update, yet the other sequence still finishes.
    EXPECT_EQ(reports, (std::vector<std::string>{"Reveal: bad card", "tween: bad chip"}));
}

TEST_F(SequenceTest, ASequenceEndsWithItsOwnerEvenInTheMiddleOfAWait) {
    auto* seat = Root()->Add<Node>("Seat");
    auto* card = seat->Add<Node>("Card");
    int steps = 0;
    mScene->Sequences().Start(card, "Reveal").Wait(30).Do([&] { ++steps; });
    Advance(0.5);
    ASSERT_TRUE(mScene->Sequences().IsRunning(card, "Reveal"));
    // A weak reference does not keep the node alive, so its expiry shows that the memory was
    // released and not merely detached.
    const NodeWeak memory = card->Weak();
    seat->Destroy(); // the owner dies with its parent
    // The chain stops counting as running as soon as the owner is destroyed, but its entry stays
    // until the next update clears it.
    EXPECT_FALSE(mScene->Sequences().IsRunning(card, "Reveal"));
    Frame();
    EXPECT_EQ(mScene->Sequences().Count(), 0u) << "ended at the next update, not when the wait runs out";
    EXPECT_TRUE(memory.expired());
    // An infinite idle wait means nothing is scheduled any more. A leftover 30 s wait would give a
    // finite number.
    EXPECT_TRUE(std::isinf(mScene->IdleWait()));
    Advance(31, 0.5f);
    EXPECT_EQ(steps, 0);
}
