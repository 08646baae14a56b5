/*
 * Checks how tweens start, advance and end on the scene's manual clock. A call on Tweens() returns
 * a handle whose setters can be chained, and each update then moves the target until the tween
 * completes or is killed. Completion runs OnComplete and then releases the tween; a kill skips
 * OnComplete, while OnKill runs once however the tween ends. A sequence takes over the tweens put
 * into it, so their end follows its own.
 */
#include "SceneFixture.h"

using namespace Engine;

class TweenTest : public SceneTest {};

TEST_F(TweenTest, MoveFollowsTheEaseAndCompletesOnce) {
    auto* card = Root()->Add<Picture>("Card");
    int done = 0;
    mScene->Tweens().Move(card, {100, 0}, 1.0f).SetEase(Ease::Linear).OnComplete([&] { ++done; });
    Advance(0.5, 0.05f);
    // One step of 0.05 s moves the card by 5, so the tolerance of 3 is less than one step.
    EXPECT_NEAR(card->WorldPosition().X, 50, 3);
    Advance(0.6, 0.05f);
    // The clock is now at 1.1 s. The move must stop exactly on its target and not carry the extra
    // 0.1 s past it.
    EXPECT_FLOAT_EQ(card->WorldPosition().X, 100);
    Advance(1);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(mScene->Tweens().Count(), 0u);
}

TEST_F(TweenTest, ZeroLengthPlacementTakesEffectAtNextUpdate) {
    auto* row = Root()->Add<Node>("Row");
    mScene->Tweens().MoveLocal(row, {0, -131}, 0);
    // Even a move of no length leaves the node alone until the scene updates, so code that reads
    // the position straight after the call still sees the old one.
    EXPECT_FLOAT_EQ(row->LocalPosition().Y, 0);
    Frame();
    EXPECT_FLOAT_EQ(row->LocalPosition().Y, -131);
}

TEST_F(TweenTest, ScaledToZeroClockStopsTweens) {
    auto* n = Root()->Add<Node>("N");
    mScene->Tweens().Scale(n, 2, 1).SetEase(Ease::Linear);
    Advance(0.5);
    // The value is sampled partway, so the check does not depend on how far the tween got before
    // the clock stopped.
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
    // Runs well past the tween's 1 s, so a completion that was still pending would have shown up.
    Advance(2);
    EXPECT_FALSE(completed);
    EXPECT_EQ(mScene->Tweens().Count(), 0u);
}

TEST_F(TweenTest, SequenceWithIntervalsInsertsAndCallbacks) {
    auto* chip = Root()->Add<Node>("Chip");
    std::vector<std::string> log;
    auto seq = mScene->Tweens().Sequence(chip);
    // The move fills 0 to 0.5 s, the pause lasts to 1.0 s and "landed" follows there. The inserted
    // scale runs from 0.2 to 0.3 s beside the move and does not lengthen the sequence.
    seq.Append(mScene->Tweens().Move(chip, {100, 0}, 0.5f).SetEase(Ease::Linear))
        .AppendInterval(0.5f)
        .AppendCallback([&] { log.push_back("landed"); })
        .Insert(0.2f, mScene->Tweens().Scale(chip, 0.5f, 0.1f))
        .OnComplete([&] { log.push_back("done"); });
    // At 0.4 s the inserted scale is done but no callback is due yet. The next advance passes 1.0
    // s, where the appended callback must come before OnComplete.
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
    auto seq = mScene->Tweens().Sequence(n);
    // A loop of no length could spin forever within one update, so it gets one round per frame:
    // 0.1 s in steps of 0.02 s is about five calls, give or take one for rounding.
    seq.AppendCallback([&] { ++calls; }).SetLoops(-1);
    Advance(0.1, 0.02f);
    EXPECT_GE(calls, 4);
    EXPECT_LE(calls, 6);
}

TEST_F(TweenTest, EndlessLoopRestartsFromStart) {
    auto* eye = Root()->Add<Node>("Eye");
    mScene->Tweens().MoveLocal(eye, {10, 0}, 1).SetEase(Ease::Linear).SetLoops(-1);
    Advance(1.5, 0.05f);
    // At 1.5 s the second round is half done, which gives 5. Adding each round to the last would
    // give 15. A step moves the node by 0.5, just inside the tolerance.
    EXPECT_NEAR(eye->LocalPosition().X, 5, 0.6);
}

TEST_F(TweenTest, KillFromInsideACallbackWhileTheListIsWalked) {
    auto* a = Root()->Add<Node>("A");
    auto* b = Root()->Add<Node>("B");
    int bDone = 0;
    // Runs at about 0.1 s, while b's tween still has 0.9 s to go. The update must cope with one
    // entry ending and another being added during its own walk.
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
    auto t = mScene->Tweens().Move(n, {9, 9}, 5).OnComplete([&] { ++done; });
    // Jumps to the end value and runs the callback at once. The second call finds the tween ended,
    // and advancing past the original 5 s must not complete it again.
    t.Complete();
    t.Complete();
    Advance(6);
    EXPECT_EQ(done, 1);
    EXPECT_FLOAT_EQ(n->WorldPosition().X, 9);
}

TEST_F(TweenTest, AKeptHandleActsWhileTheTweenRunsAndDoesNothingAfter) {
    auto* n = Root()->Add<Node>("N");
    auto& tweens = mScene->Tweens();
    int done = 0, killed = 0;
    TweenHandle t = tweens.Move(n, {100, 0}, 1).SetEase(Ease::Linear);
    Advance(0.5);
    ASSERT_TRUE(t.IsActive());
    t.OnComplete([&] { ++done; }).OnKill([&] { ++killed; }); // frames after it was made
    Advance(0.6);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(killed, 1);
    EXPECT_FALSE(t.IsActive());
    EXPECT_EQ(tweens.Count(), 0u) << "released by the update";

    // Every call on the ended tween is a no-op; nothing moves or runs again.
    n->SetWorldPosition({7, 7});
    // The added 10, and the 100 further down, are weights: if a callback ran after the end, the
    // total would tell which one.
    t.SetEase(Ease::OutBack).SetLoops(-1).SetDelay(1).OnComplete([&] { done += 10; }).SetId("late");
    t.Complete();
    t.Kill();
    EXPECT_EQ(tweens.KillById("late", true), 0);
    Advance(1);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(killed, 1);
    EXPECT_FLOAT_EQ(n->WorldPosition().X, 7);

    auto seq = tweens.Sequence(n);
    Advance(0.1); // an empty sequence ends at its first update
    EXPECT_FALSE(seq.IsActive());
    // The sequence has already ended, so it refuses the callback and the endless loop.
    seq.AppendCallback([&] { done += 100; }).Append(tweens.Delay(nullptr, 0)).SetLoops(-1);
    Advance(0.1);
    EXPECT_EQ(done, 1) << "an ended sequence takes nothing more";
    EXPECT_FALSE(TweenHandle().IsActive());
    TweenSequenceHandle().Append(TweenHandle()).Kill(); // handles that name nothing
}

TEST_F(TweenTest, EveryTweenEndsExactlyOnce) {
    struct Case {
        const char* Name;
        std::function<void(Tweener&, Node*, TweenHandle&)> End;
        // How often OnComplete must run. OnKill has no column because it must run exactly once in
        // every case.
        int Completes;
    };
    const Case cases[] = {
        {"runs to its end", [](Tweener&, Node*, TweenHandle&) {}, 1},
        {"completed twice", [](Tweener&, Node*, TweenHandle& t) { t.Complete(), t.Complete(); }, 1},
        {"killed twice", [](Tweener&, Node*, TweenHandle& t) { t.Kill(), t.Kill(), t.Complete(); }, 0},
        {"target destroyed", [](Tweener&, Node* n, TweenHandle&) { n->Destroy(); }, 0},
        {"killed by target", [](Tweener& tw, Node* n, TweenHandle&) { tw.Kill(n), tw.Kill(n, true); }, 0},
        {"completed by id",
         [](Tweener& tw, Node*, TweenHandle&) { tw.KillById("T", true), tw.KillById("T"); }, 1},
    };
    for (const auto& c : cases) {
        auto* n = Root()->Add<Node>("N");
        // One case destroys the node, which would leave the raw pointer dangling. This reference
        // gives null then, so the cleanup below can tell whether a node is left.
        const NodeRef kept = n;
        int completes = 0, kills = 0;
        TweenHandle t =
            mScene->Tweens().Scale(n, 2, 0.5f).SetId("T").OnComplete([&] { ++completes; }).OnKill([&] {
                ++kills;
            });
        // Stops 0.1 s into a tween of 0.5 s, so each ending strikes while it is running.
        Advance(0.1);
        c.End(mScene->Tweens(), n, t);
        Advance(1);
        EXPECT_EQ(completes, c.Completes) << c.Name;
        EXPECT_EQ(kills, 1) << c.Name;
        EXPECT_FALSE(t.IsActive()) << c.Name;
        EXPECT_EQ(mScene->Tweens().Count(), 0u) << c.Name;
        if (Node* left = kept.Get()) left->Destroy();
        // Lets the removal finish, so the next case does not start with this one's node still in
        // the tree.
        Frame();
    }
}

TEST_F(TweenTest, ASequenceBelongsToItsOwnerAndEndsTheTweensItHolds) {
    struct Case {
        const char* Name;
        std::function<void(Tweener&, Node*, TweenSequenceHandle&)> End;
        int Completes; // the sequence's and the held move's OnComplete
    };
    const Case cases[] = {
        {"runs to its end", [](Tweener&, Node*, TweenSequenceHandle&) {}, 1},
        {"owner destroyed", [](Tweener&, Node* n, TweenSequenceHandle&) { n->Destroy(); }, 0},
        {"owner's parent destroyed", [](Tweener&, Node* n, TweenSequenceHandle&) { n->Parent()->Destroy(); },
         0},
        {"killed", [](Tweener&, Node*, TweenSequenceHandle& s) { s.Kill(), s.Kill(); }, 0},
        {"killed by owner", [](Tweener& tw, Node* n, TweenSequenceHandle&) { tw.Kill(n); }, 0},
        {"completed", [](Tweener&, Node*, TweenSequenceHandle& s) { s.Complete(), s.Kill(); }, 1},
    };
    for (const auto& c : cases) {
        auto* seat = Root()->Add<Node>("Seat");
        auto* card = seat->Add<Node>("Card");
        // The parent is kept, not the card, because some cases destroy only the card and leave a
        // seat to clean up, while another destroys the seat itself.
        const NodeRef kept = seat;
        auto& tw = mScene->Tweens();
        int seqDone = 0, seqKilled = 0, moveDone = 0, moveKilled = 0, calls = 0;
        auto move =
            tw.Move(card, {100, 0}, 0.5f).OnComplete([&] { ++moveDone; }).OnKill([&] { ++moveKilled; });
        // The pause ends at 0.2 s, the held move runs to 0.7 s and the callback comes after it.
        auto seq = tw.Sequence(card)
                       .AppendInterval(0.2f)
                       .Append(move)
                       .AppendCallback([&] { ++calls; })
                       .OnComplete([&] { ++seqDone; })
                       .OnKill([&] { ++seqKilled; });
        // At 0.3 s the held move is 0.1 s in. Completing the sequence now must still finish the
        // move and run the callback that lies ahead; killing it must run neither.
        Advance(0.3);
        c.End(tw, card, seq);
        Advance(1);
        EXPECT_EQ(seqDone, c.Completes) << c.Name;
        EXPECT_EQ(moveDone, c.Completes) << c.Name;
        EXPECT_EQ(calls, c.Completes) << c.Name;
        EXPECT_EQ(seqKilled, 1) << c.Name;
        EXPECT_EQ(moveKilled, 1) << c.Name << ": a held tween ends with its sequence";
        EXPECT_FALSE(move.IsActive()) << c.Name;
        EXPECT_EQ(tw.Count(), 0u) << c.Name;
        if (Node* left = kept.Get()) left->Destroy();
        Frame();
    }
}

TEST_F(TweenTest, ASequenceTakesOnlyRunningTweensThatAreFreeAndNotItself) {
    auto* n = Root()->Add<Node>("N");
    auto& tw = mScene->Tweens();
    std::vector<std::string> log;
    // The returned function keeps a reference to the log and a pointer to the text. Both stay
    // valid because the log outlives the tweens' updates here and the texts are literals.
    auto note = [&](const char* what) { return [&log, what] { log.push_back(what); }; };
    auto move = tw.MoveLocal(n, {10, 0}, 1).OnComplete(note("move"));
    auto first = tw.Sequence(n).Append(move).OnComplete(note("first"));
    first.Append(first).Join(first);                      // itself
    // The move is refused, so this sequence stays empty and ends at its first update. That is why
    // "other" comes first in the log.
    tw.Sequence().Append(move).OnComplete(note("other")); // already held by the first
    auto inner = tw.Sequence(n);
    auto outer = tw.Sequence(n).Append(inner).OnComplete(note("outer"));
    // Outer already holds inner, so accepting this would close a circle. It is refused, both stay
    // empty and "outer" is logged in the first update.
    inner.Append(outer); // would hold itself
    auto ended = tw.Delay(n, 0);
    Frame();
    ASSERT_FALSE(ended.IsActive());
    // A tween that has ended is ignored and does not disturb the sequence, which still ends with
    // its move.
    first.Append(ended);
    Advance(1.1);
    // The two empty sequences end first. After 1 s the move reports its own completion before the
    // sequence that holds it does.
    EXPECT_EQ(log, (std::vector<std::string>{"other", "outer", "move", "first"}));
    EXPECT_FLOAT_EQ(n->LocalPosition().X, 10);
}
