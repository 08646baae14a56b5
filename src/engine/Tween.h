#pragma once
#include "engine/Ease.h"
#include "engine/Math.h"
#include "engine/Node.h"
#include "engine/NodeRef.h"
#include "engine/TweenHandle.h"
#include "engine/TweenSequenceHandle.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Engine {

class Tweener;

// A tween animates one property of its target node over a duration in game
// seconds. Start values are read when the tween first updates, so a zero-length
// tween is a placement that takes effect at the next tween update. A tween
// belongs to its target and dies with it: its completion action never runs
// against a destroyed node. It ends exactly once: OnComplete runs when it
// reaches its end (or Complete()), OnKill whenever it ends, for any reason.
// Game code reaches a tween only through a TweenHandle.
class Tween {
  public:
    virtual ~Tween() = default;
    Tween(const Tween&) = delete;
    Tween& operator=(const Tween&) = delete;

  protected:
    friend class Tweener;
    friend class TweenSequence;
    friend class TweenHandle;
    friend class TweenSequenceHandle;
    Tween(Node* target, float duration);
    // Stops the tween; with complete=true it first jumps to its end and runs OnComplete.
    void Kill(bool complete);
    bool TargetAlive() const { return mTarget.Alive(); }
    // Puts the property at progress t (0..1, already eased).
    virtual void Apply(float /*t*/) {}
    // Reads start values; called when the tween first becomes current.
    virtual void Capture() {}
    // Sequences: go to local time (raw seconds within one loop).
    virtual void GotoTime(float time, bool fireCallbacks);
    virtual void ResetForLoop() {}
    virtual bool Targets(const Node* n) const { return mHasTarget && mTarget.Key() == n; }
    virtual bool Alive() const { return !mHasTarget || TargetAlive(); }
    // Sequences: whether t is held here, directly or deeper down.
    virtual bool Holds(const Tween* /*t*/) const { return false; }
    // Sequences: ends the tweens held, once the sequence itself has ended.
    virtual void EndHeld() {}
    // Advances by dt; returns true when the tween finished all loops.
    bool Step(float dt);
    void Finish();

    NodeRef mTarget;
    bool mHasTarget = false;
    float mDuration = 0;
    float mDelay = 0;
    float mElapsed = 0; // time within the current loop
    float mDelayLeft = -1;
    int mLoops = 1;
    int mLoopsDone = 0;
    Ease mEase = DefaultEase;
    bool mCaptured = false;
    bool mKilled = false; // ended, for whatever reason
    bool mCompleted = false;
    bool mInSequence = false;
    std::string mId;
    std::function<void()> mOnComplete;
    std::function<void()> mOnKill;
};
using TweenPtr = std::shared_ptr<Tween>;

// Tweens played one after another or inserted at a time, with waits and
// callbacks in between. The sequence drives the tweens it holds and ends them
// when it ends. Built through a TweenSequenceHandle.
class TweenSequence : public Tween {
  protected:
    friend class Tweener;
    friend class TweenSequenceHandle;
    explicit TweenSequence(Node* owner);
    // Whether t may join: running, in no sequence yet and not holding this one.
    bool Takes(const Tween& t) const;
    void Insert(float at, const TweenPtr& t);
    void Append(const TweenPtr& t) { Insert(mDuration, t); }
    void Join(const TweenPtr& t);
    void AppendInterval(float seconds);
    void InsertCallback(float at, std::function<void()> fn);
    void GotoTime(float time, bool fireCallbacks) override;
    void ResetForLoop() override;
    bool Targets(const Node* n) const override;
    bool Alive() const override;
    bool Holds(const Tween* t) const override;
    void EndHeld() override;

  private:
    struct Entry {
        float At = 0;
        TweenPtr T;
        std::function<void()> Callback;
        bool Fired = false;
    };
    void Sort();
    std::vector<Entry> mEntries;
    float mLastStart = 0;
};

class Tweener {
  public:
    TweenHandle Move(Node* target, Vec2 to, float duration); // world position
    TweenHandle MoveLocal(Node* target, Vec2 to, float duration);
    TweenHandle Rotate(Node* target, float toDeg, float duration); // local z rotation
    TweenHandle Scale(Node* target, Vec2 to, float duration);
    TweenHandle Scale(Node* target, float to, float duration) {
        return Scale(target, Vec2{to, to}, duration);
    }
    TweenHandle Fade(Node* target, float toAlpha, float duration);
    // A plain timer: OnComplete after the duration (dies with the owner, if any).
    TweenHandle Delay(Node* owner, float duration);
    // Dies with the owner, if any; without one it lasts while a tween it holds lives.
    TweenSequenceHandle Sequence(Node* owner = nullptr);

    void Update(float dt);
    // Kills every tween of the target (sequences holding it die too).
    int Kill(Node* target, bool complete = false);
    int KillById(const std::string& id, bool complete = false);
    size_t Count() const;
    // Live tweens whose target is shown (active in the hierarchy) or that have no target.
    size_t ShownCount() const;
    // Releases every tween at once, without callbacks (scene teardown).
    void Clear();

  private:
    void Add(TweenPtr t);
    std::vector<TweenPtr> mActive;
    std::vector<TweenPtr> mAdded;
};

} // namespace Engine
