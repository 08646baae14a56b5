#include "SceneFixture.h"

using namespace Engine;

class TweenTest : public SceneTest {};

TEST_F(TweenTest, MoveFollowsTheEaseAndCompletesOnce) {
    auto* card = Root()->Add<Picture>("Card");
    int done = 0;
    mScene->Tweens().Move(card, {100, 0}, 1.0f).SetEase(Ease::Linear).OnComplete([&] { ++done; });
    Advance(0.5, 0.05f);
    EXPECT_NEAR(card->WorldPosition().X, 50, 3);
    Advance(0.6, 0.05f);
    EXPECT_FLOAT_EQ(card->WorldPosition().X, 100);
    Advance(1);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(mScene->Tweens().Count(), 0u);
}

TEST_F(TweenTest, ZeroLengthPlacementTakesEffectAtNextUpdate) {
    auto* row = Root()->Add<Node>("Row");
    mScene->Tweens().MoveLocal(row, {0, -131}, 0);
    EXPECT_FLOAT_EQ(row->LocalPosition().Y, 0);
    Frame();
    EXPECT_FLOAT_EQ(row->LocalPosition().Y, -131);
}

TEST_F(TweenTest, ScaledToZeroClockStopsTweens) {
    auto* n = Root()->Add<Node>("N");
    mScene->Tweens().Scale(n, 2, 1).SetEase(Ease::Linear);
    Advance(0.5);
    const float mid = n->Scale().X;
    mScene->GetClock().TimeScale = 0;
    Advance(3);
    EXPECT_FLOAT_EQ(n->Scale().X, mid);
}

TEST_F(TweenTest, DestroyedTargetKillsTweenWithoutCallback) {
    auto* n = Root()->Add<Node>("N");
    bool completed = false;
    mScene->Tweens().Rotate(n, 180, 1).OnComplete([&] { completed = true; });
    Advance(0.3);
    n->Destroy();
    Advance(2);
    EXPECT_FALSE(completed);
    EXPECT_EQ(mScene->Tweens().Count(), 0u);
}

TEST_F(TweenTest, SequenceWithIntervalsInsertsAndCallbacks) {
    auto* chip = Root()->Add<Node>("Chip");
    std::vector<std::string> log;
    auto& seq = mScene->Tweens().Sequence(chip);
    seq.Append(mScene->Tweens().Move(chip, {100, 0}, 0.5f).SetEase(Ease::Linear))
        .AppendInterval(0.5f)
        .AppendCallback([&] { log.push_back("landed"); })
        .Insert(0.2f, mScene->Tweens().Scale(chip, 0.5f, 0.1f))
        .OnComplete([&] { log.push_back("done"); });
    Advance(0.4, 0.02f);
    EXPECT_FLOAT_EQ(chip->Scale().X, 0.5f);
    EXPECT_TRUE(log.empty());
    Advance(0.7, 0.02f);
    EXPECT_EQ(log, (std::vector<std::string>{"landed", "done"}));
    EXPECT_FLOAT_EQ(chip->WorldPosition().X, 100);
}

TEST_F(TweenTest, ZeroLengthEndlessLoopDoesNotFreezeTheFrame) {
    auto* n = Root()->Add<Node>("N");
    int calls = 0;
    auto& seq = mScene->Tweens().Sequence(n);
    seq.AppendCallback([&] { ++calls; }).SetLoops(-1);
    Advance(0.1, 0.02f);
    EXPECT_GE(calls, 4);
    EXPECT_LE(calls, 6);
}

TEST_F(TweenTest, EndlessLoopRestartsFromStart) {
    auto* eye = Root()->Add<Node>("Eye");
    mScene->Tweens().MoveLocal(eye, {10, 0}, 1).SetEase(Ease::Linear).SetLoops(-1);
    Advance(1.5, 0.05f);
    EXPECT_NEAR(eye->LocalPosition().X, 5, 0.6);
}

TEST_F(TweenTest, KillFromInsideACallbackWhileTheListIsWalked) {
    auto* a = Root()->Add<Node>("A");
    auto* b = Root()->Add<Node>("B");
    int bDone = 0;
    mScene->Tweens().Move(a, {1, 1}, 0.1f).OnComplete([&] {
        mScene->Tweens().Kill(b);
        mScene->Tweens().Move(a, {2, 2}, 0.1f); // added mid-walk, runs next frame
    });
    mScene->Tweens().Move(b, {5, 5}, 1).OnComplete([&] { ++bDone; });
    Advance(0.5);
    EXPECT_EQ(bDone, 0);
    EXPECT_FLOAT_EQ(a->WorldPosition().X, 2);
}

TEST_F(TweenTest, CompleteNowRunsCallbackExactlyOnce) {
    auto* n = Root()->Add<Node>("N");
    int done = 0;
    auto& t = mScene->Tweens().Move(n, {9, 9}, 5).OnComplete([&] { ++done; });
    t.Complete();
    t.Complete();
    Advance(6);
    EXPECT_EQ(done, 1);
    EXPECT_FLOAT_EQ(n->WorldPosition().X, 9);
}
