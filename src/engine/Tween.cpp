/*
 * Animates node properties over time and groups tweens into timelines. Tweener::Update passes the
 * frame's seconds to Step, which uses up the delay, captures the start value and calls GotoTime; a
 * property tween then eases the time and calls Apply, while a TweenSequence places its held tweens
 * at their local times. Finish and Kill set mKilled before running callbacks, and the tweener
 * drops ended tweens after its walk. Once a sequence has taken a tween, mInSequence keeps the
 * tweener from stepping it too.
 */
#include "engine/Tween.h"
#include "engine/Failure.h"

#include <algorithm>

namespace Engine {

namespace {

// Tween callbacks run game code; a failure there ends that callback only.
void RunCallback(const std::function<void()>& fn, const char* where) {
    try {
        fn();
    } catch (const std::exception& e) {
        Failure::Report(where, e.what());
    } catch (...) {
        Failure::Report(where, "unknown failure");
    }
}

} // namespace

Tween::Tween(Node* target, float duration)
    : mTarget(target), mHasTarget(target != nullptr), mDuration(std::max(0.f, duration)) {}

void Tween::GotoTime(float time, bool) {
    // A zero length maps straight to the end value; otherwise 0.25 s into 0.5 s gives 0.5 before
    // easing.
    const float t = mDuration > 0 ? time / mDuration : 1.f;
    Apply(Evaluate(mEase, t));
}

// Marked as ended first, so a callback that kills this tween again finds nothing to do. Held
// tweens end first, then OnComplete runs, then OnKill; each callback is moved out so it runs once.
void Tween::Finish() {
    if (mKilled) return;
    mKilled = true;
    mCompleted = true;
    EndHeld();
    if (mOnComplete) {
        auto fn = std::move(mOnComplete);
        mOnComplete = nullptr;
        RunCallback(fn, "tween");
    }
    if (mOnKill) {
        auto fn = std::move(mOnKill);
        mOnKill = nullptr;
        RunCallback(fn, "tween");
    }
}

void Tween::Kill(bool complete) {
    if (mKilled) return;
    if (complete) {
        // A tween that never started still needs its start value before the jump. Remaining delay
        // and loops are skipped. If the target is dead, control falls through to a plain kill and
        // OnComplete never runs.
        if (Alive()) {
            if (!mCaptured) {
                Capture();
                mCaptured = true;
            }
            GotoTime(mDuration, true);
            Finish();
            return;
        }
    }
    mKilled = true;
    mOnComplete = nullptr;
    EndHeld();
    if (mOnKill) {
        auto fn = std::move(mOnKill);
        mOnKill = nullptr;
        RunCallback(fn, "tween");
    }
}

bool Tween::Step(float dt) {
    if (mKilled) return true;
    if (!Alive()) {
        Kill(false);
        return true;
    }
    // Negative means the delay is not loaded yet; once used up it stays 0, so later loops do not
    // wait again.
    if (mDelayLeft < 0) mDelayLeft = mDelay;
    if (mDelayLeft > 0) {
        mDelayLeft -= dt;
        if (mDelayLeft > 0) return false;
        // Time past the delay goes to the tween: 0.1 left and a dt of 0.16 leave about 0.06 to
        // play.
        dt = -mDelayLeft;
        mDelayLeft = 0;
    }
    if (!mCaptured) {
        // Taken after the delay, and once for all loops, so each loop starts from the same value.
        Capture();
        mCaptured = true;
    }
    mElapsed += dt;
    // A loop of zero length ends one iteration per update, so an endless one
    // can never hold up the frame.
    int guard = 0;
    // A long frame may end several loops: with a length of 0.5, 1.2 elapsed seconds end two and
    // leave 0.2.
    while (mElapsed >= mDuration) {
        GotoTime(mDuration, true);
        if (mKilled) return true; // a callback inside killed it
        ++mLoopsDone;
        // Negative mLoops repeats without end; 0 and 1 both play once.
        if (mLoops >= 0 && mLoopsDone >= std::max(1, mLoops)) {
            Finish();
            return true;
        }
        ResetForLoop();
        if (mDuration <= 0 || ++guard > 1000) {
            mElapsed = 0;
            return false;
        }
        mElapsed -= mDuration;
    }
    GotoTime(mElapsed, true);
    return mKilled;
}

// ---- property tweens ----

namespace {

class MoveTween : public Tween {
  public:
    MoveTween(Node* n, Vec2 to, float d, bool world) : Tween(n, d), mTo(to), mWorld(world) {}

  protected:
    void Capture() override {
        if (auto* n = mTarget.Get()) mFrom = mWorld ? n->WorldPosition() : n->LocalPosition();
    }
    void Apply(float t) override {
        Node* n = mTarget.Get();
        if (!n) return;
        const Vec2 p = Lerp(mFrom, mTo, t);
        if (mWorld)
            n->SetWorldPosition(p);
        else
            n->SetLocalPosition(p);
    }

  private:
    Vec2 mFrom, mTo;
    bool mWorld;
};

class RotateTween : public Tween {
  public:
    RotateTween(Node* n, float to, float d) : Tween(n, d), mTo(to) {}

  protected:
    void Capture() override {
        if (auto* n = mTarget.Get()) mFrom = n->Rotation();
    }
    void Apply(float t) override {
        if (auto* n = mTarget.Get()) n->SetRotation(Lerp(mFrom, mTo, t));
    }

  private:
    float mFrom = 0, mTo;
};

class ScaleTween : public Tween {
  public:
    ScaleTween(Node* n, Vec2 to, float d) : Tween(n, d), mTo(to) {}

  protected:
    void Capture() override {
        if (auto* n = mTarget.Get()) mFrom = n->Scale();
    }
    void Apply(float t) override {
        if (auto* n = mTarget.Get()) n->SetScale(Lerp(mFrom, mTo, t));
    }

  private:
    Vec2 mFrom, mTo;
};

class FadeTween : public Tween {
  public:
    FadeTween(Node* n, float to, float d) : Tween(n, d), mTo(to) {}

  protected:
    void Capture() override {
        if (auto* n = mTarget.Get()) mFrom = n->GetColor().A;
    }
    void Apply(float t) override {
        if (auto* n = mTarget.Get()) {
            // The colour is read anew each step, so changes made elsewhere to its other channels
            // survive.
            Color c = n->GetColor();
            c.A = Lerp(mFrom, mTo, t);
            n->SetColor(c);
        }
    }

  private:
    float mFrom = 1, mTo;
};

// Overrides neither Capture nor Apply; it serves as a timer whose end runs callbacks.
class DelayTween : public Tween {
  public:
    DelayTween(Node* owner, float d) : Tween(owner, d) {}
};

} // namespace

// ---- sequences ----

TweenSequence::TweenSequence(Node* owner) : Tween(owner, 0) {}

// A killed or already held tween is refused. So is this sequence itself or one that holds it,
// since the cycle would make GotoTime and Holds recurse without end.
bool TweenSequence::Takes(const Tween& t) const {
    return !t.mKilled && !t.mInSequence && &t != this && !t.Holds(this);
}

void TweenSequence::Sort() {
    // Stable, so entries with the same start time keep the order they were added in.
    std::stable_sort(mEntries.begin(), mEntries.end(),
                     [](const Entry& a, const Entry& b) { return a.At < b.At; });
}

void TweenSequence::Insert(float at, const TweenPtr& t) {
    if (!t || !Takes(*t)) return;
    t->mInSequence = true;
    at = std::max(0.f, at);
    mEntries.push_back({at, t, {}, false});
    mLastStart = at;
    // Start 1, delay 0.2 and length 0.5 make the sequence at least 1.7 long; the tween's own loops
    // are not counted.
    mDuration = std::max(mDuration, at + t->mDelay + t->mDuration);
    Sort();
}

void TweenSequence::Join(const TweenPtr& t) {
    const float at = mLastStart;
    Insert(at, t);
    mLastStart = at;
}

void TweenSequence::AppendInterval(float seconds) {
    // Only the end moves, with no entry behind it; if nothing follows, it is a pause before the
    // sequence completes or loops.
    mDuration += std::max(0.f, seconds);
}

void TweenSequence::InsertCallback(float at, std::function<void()> fn) {
    at = std::max(0.f, at);
    mEntries.push_back({at, nullptr, std::move(fn), false});
    mDuration = std::max(mDuration, at);
    Sort();
}

void TweenSequence::GotoTime(float time, bool fireCallbacks) {
    // Entries are sorted by start time; each is applied in order, so later
    // steps on the same property win, as they would when played one by one.
    for (size_t i = 0; i < mEntries.size() && !mKilled; ++i) {
        Entry& e = mEntries[i];
        if (time < e.At) continue;
        if (e.T) {
            Tween& t = *e.T; // entries own their tweens; none is ever removed
            if (t.mCompleted || t.mKilled) continue;
            if (!t.Alive()) {
                t.Kill(false);
                continue;
            }
            // Start 1 and delay 0.2 at time 1.5 give 0.3; below 0 the tween is still in its delay.
            const float local = time - e.At - t.mDelay;
            if (local < 0) continue;
            // Captured when first reached, so it starts from what earlier entries left on the
            // node, and later loops reuse that value.
            if (!t.mCaptured) {
                t.Capture();
                t.mCaptured = true;
            }
            if (local >= t.mDuration) {
                t.GotoTime(t.mDuration, fireCallbacks);
                // Completed, not killed: it is skipped from now on, but ResetForLoop can bring it
                // back. Its OnKill waits for EndHeld.
                t.mCompleted = true;
                if (t.mOnComplete && fireCallbacks) {
                    auto fn = t.mOnComplete; // kept for the next loop
                    RunCallback(fn, "tween");
                }
            } else {
                t.GotoTime(local, fireCallbacks);
            }
        } else if (!e.Fired) {
            // Marked even with callbacks off, so a silent jump past it does not let it fire later.
            e.Fired = true;
            if (e.Callback && fireCallbacks) {
                // A copy, because the callback may add entries and so move the vector's storage
                // under e; the original stays for the next loop.
                auto fn = e.Callback;
                RunCallback(fn, "tween");
            }
        }
    }
}

void TweenSequence::ResetForLoop() {
    for (auto& e : mEntries) {
        e.Fired = false;
        if (e.T) e.T->mCompleted = false;
    }
}

// A match on one held tween counts for the whole sequence, so Tweener::Kill on that node ends all
// of it.
bool TweenSequence::Targets(const Node* n) const {
    if (Tween::Targets(n)) return true;
    return std::any_of(mEntries.begin(), mEntries.end(),
                       [n](const Entry& e) { return e.T && e.T->Targets(n); });
}

// An owner decides alone. Without one, the sequence is dead only if it holds tweens, no callbacks,
// and none of those tweens is alive; an empty one counts as alive.
bool TweenSequence::Alive() const {
    if (mHasTarget) return TargetAlive();
    bool any = false, anyAlive = false;
    for (auto& e : mEntries) {
        if (!e.T) return true; // callbacks keep an ownerless sequence going
        any = true;
        anyAlive = anyAlive || e.T->Alive();
    }
    return !any || anyAlive;
}

bool TweenSequence::Holds(const Tween* t) const {
    return std::any_of(mEntries.begin(), mEntries.end(),
                       [t](const Entry& e) { return e.T && (e.T.get() == t || e.T->Holds(t)); });
}

void TweenSequence::EndHeld() {
    // By index and with the tween held: an OnKill may still append to the
    // entries (it is ignored, the sequence has ended, but the walk must hold).
    for (size_t i = 0; i < mEntries.size(); ++i)
        if (TweenPtr t = mEntries[i].T) t->Kill(false);
}

// ---- tweener ----

void Tweener::Add(TweenPtr t) {
    mAdded.push_back(std::move(t));
}

TweenHandle Tweener::Move(Node* target, Vec2 to, float duration) {
    auto t = std::make_shared<MoveTween>(target, to, duration, true);
    Add(t);
    return TweenHandle(t);
}
TweenHandle Tweener::MoveLocal(Node* target, Vec2 to, float duration) {
    auto t = std::make_shared<MoveTween>(target, to, duration, false);
    Add(t);
    return TweenHandle(t);
}
TweenHandle Tweener::Rotate(Node* target, float toDeg, float duration) {
    auto t = std::make_shared<RotateTween>(target, toDeg, duration);
    Add(t);
    return TweenHandle(t);
}
TweenHandle Tweener::Scale(Node* target, Vec2 to, float duration) {
    auto t = std::make_shared<ScaleTween>(target, to, duration);
    Add(t);
    return TweenHandle(t);
}
TweenHandle Tweener::Fade(Node* target, float toAlpha, float duration) {
    auto t = std::make_shared<FadeTween>(target, toAlpha, duration);
    Add(t);
    return TweenHandle(t);
}
TweenHandle Tweener::Delay(Node* owner, float duration) {
    auto t = std::make_shared<DelayTween>(owner, duration);
    Add(t);
    return TweenHandle(t);
}
TweenSequenceHandle Tweener::Sequence(Node* owner) {
    auto s = std::shared_ptr<TweenSequence>(new TweenSequence(owner));
    Add(s);
    return TweenSequenceHandle(s);
}

void Tweener::Update(float dt) {
    if (!mAdded.empty()) {
        for (auto& t : mAdded)
            mActive.push_back(std::move(t));
        mAdded.clear();
    }
    // Tweens added by callbacks wait for the next update; the bound on the
    // size also holds if a callback clears the tweener.
    const size_t n = mActive.size();
    for (size_t i = 0; i < n && i < mActive.size(); ++i) {
        TweenPtr t = mActive[i]; // held while its callbacks run
        if (t->mInSequence || t->mKilled) continue;
        t->Step(dt);
    }
    // Dropping a tween taken by a sequence does not end it: the sequence's entry still owns it.
    std::erase_if(mActive, [](const TweenPtr& t) { return t->mKilled || t->mInSequence; });
}

// Returns how many were ended. Tweens held by a sequence are skipped, but their sequence matches
// through Targets and ends as a whole. mAdded goes last, so tweens that callbacks add meanwhile
// are checked too.
int Tweener::Kill(Node* target, bool complete) {
    int n = 0;
    auto visit = [&](std::vector<TweenPtr>& list) {
        for (size_t i = 0; i < list.size(); ++i) {
            Tween* raw = list[i].get();
            if (raw->mKilled || raw->mInSequence || !raw->Targets(target)) continue;
            TweenPtr t = list[i]; // held while its callbacks run
            t->Kill(complete);
            ++n;
        }
    };
    visit(mActive);
    visit(mAdded);
    return n;
}

// Ids are compared on top-level tweens only; one set on a tween inside a sequence is not found.
int Tweener::KillById(const std::string& id, bool complete) {
    int n = 0;
    auto visit = [&](std::vector<TweenPtr>& list) {
        for (size_t i = 0; i < list.size(); ++i) {
            Tween* raw = list[i].get();
            if (raw->mKilled || raw->mInSequence || raw->mId != id) continue;
            TweenPtr t = list[i]; // held while its callbacks run
            t->Kill(complete);
            ++n;
        }
    };
    visit(mActive);
    visit(mAdded);
    return n;
}

size_t Tweener::ShownCount() const {
    auto shown = [](const TweenPtr& t) {
        if (t->mKilled || t->mInSequence) return false;
        // With no target there is nothing to be hidden, so it keeps frames coming.
        if (!t->mHasTarget) return true;
        const Node* n = t->mTarget.Get();
        return n && n->ActiveInHierarchy();
    };
    size_t n = 0;
    for (auto& t : mActive)
        n += shown(t);
    for (auto& t : mAdded)
        n += shown(t);
    return n;
}

size_t Tweener::Count() const {
    size_t n = 0;
    for (auto& t : mActive)
        n += !t->mKilled && !t->mInSequence;
    for (auto& t : mAdded)
        n += !t->mKilled && !t->mInSequence;
    return n;
}

// Drops tweens without calling their OnComplete or OnKill.
void Tweener::Clear() {
    // Moved out first: a tween's destructor (its callbacks' captures) may
    // reach the tweener again.
    auto active = std::move(mActive);
    auto added = std::move(mAdded);
    mActive.clear();
    mAdded.clear();
}

} // namespace Engine
