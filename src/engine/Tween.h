#pragma once
#include "engine/Math.h"
#include "engine/Node.h"

#include <functional>
#include <memory>
#include <vector>

namespace Engine {

enum class Ease { Linear, OutQuad, InQuad, InOutQuad, OutCubic, InOutSine, OutBack };
constexpr Ease DefaultEase = Ease::OutQuad;
float Evaluate(Ease e, float t);

class Tweener;

// A tween animates one property of its target node over a duration in game
// seconds. Start values are read when the tween first updates, so a zero-length
// tween is a placement that takes effect at the next tween update. A tween dies
// with its target: its completion action never runs against a destroyed node.
// OnComplete runs exactly once, when the tween reaches its end (or Complete()).
class Tween : public std::enable_shared_from_this<Tween> {
  public:
    virtual ~Tween() = default;
    Tween& SetEase(Ease e) {
        mEase = e;
        return *this;
    }
    // loops: 1 plays once; n > 1 restarts n times; -1 restarts forever.
    Tween& SetLoops(int loops) {
        mLoops = loops;
        return *this;
    }
    Tween& SetDelay(float seconds) {
        mDelay = seconds;
        return *this;
    }
    Tween& OnComplete(std::function<void()> fn) {
        mOnComplete = std::move(fn);
        return *this;
    }
    Tween& OnKill(std::function<void()> fn) {
        mOnKill = std::move(fn);
        return *this;
    }
    Tween& SetId(std::string id) {
        mId = std::move(id);
        return *this;
    }
    const std::string& Id() const { return mId; }

    float Duration() const { return mDuration; }
    bool IsActive() const { return !mKilled; }
    bool IsComplete() const { return mCompleted; }
    // Stops the tween; with complete=true it first jumps to its end and runs OnComplete.
    void Kill(bool complete = false);
    void Complete() { Kill(true); }
    Node* Target() const { return mTarget.lock().get(); }
    bool TargetAlive() const;

  protected:
    friend class Tweener;
    friend class TweenSequence;
    Tween(Node* target, float duration);
    // Puts the property at progress t (0..1, already eased).
    virtual void Apply(float /*t*/) {}
    // Reads start values; called when the tween first becomes current.
    virtual void Capture() {}
    // Sequences: go to local time (raw seconds within one loop).
    virtual void GotoTime(float time, bool fireCallbacks);
    virtual void ResetForLoop() {}
    virtual bool HasTarget() const { return mHasTarget; }
    virtual bool Targets(const Node* n) const { return mHasTarget && mTargetKey == n; }
    virtual bool Alive() const { return !mHasTarget || TargetAlive(); }
    // Advances by dt; returns true when the tween finished all loops.
    bool Step(float dt);
    void Finish();

    NodeWeak mTarget;
    const Node* mTargetKey = nullptr; // for lookups only, never dereferenced
    bool mHasTarget = false;
    float mDuration = 0;
    float mDelay = 0;
    float mElapsed = 0; // time within the current loop
    float mDelayLeft = -1;
    int mLoops = 1;
    int mLoopsDone = 0;
    Ease mEase = DefaultEase;
    bool mCaptured = false;
    bool mKilled = false;
    bool mCompleted = false;
    bool mInSequence = false;
    std::string mId;
    std::function<void()> mOnComplete;
    std::function<void()> mOnKill;
};
using TweenPtr = std::shared_ptr<Tween>;

// Tweens played one after another or inserted at a time, with waits and
// callbacks in between.
class TweenSequence : public Tween {
  public:
    TweenSequence& Append(Tween& t);
    TweenSequence& Insert(float at, Tween& t);
    TweenSequence& Join(Tween& t); // at the start of the last appended tween
    TweenSequence& AppendInterval(float seconds);
    TweenSequence& AppendCallback(std::function<void()> fn);
    TweenSequence& InsertCallback(float at, std::function<void()> fn);

  protected:
    friend class Tweener;
    explicit TweenSequence(Node* owner);
    void GotoTime(float time, bool fireCallbacks) override;
    void ResetForLoop() override;
    bool Targets(const Node* n) const override;
    bool Alive() const override;

  private:
    struct Entry {
        float At = 0;
        TweenPtr T;
        std::function<void()> Callback;
        bool Fired = false;
    };
    void Take(Tween& t);
    std::vector<Entry> mEntries;
    float mLastStart = 0;
};

class Tweener {
  public:
    Tween& Move(Node* target, Vec2 to, float duration); // world position
    Tween& MoveLocal(Node* target, Vec2 to, float duration);
    Tween& Rotate(Node* target, float toDeg, float duration); // local z rotation
    Tween& Scale(Node* target, Vec2 to, float duration);
    Tween& Scale(Node* target, float to, float duration) { return Scale(target, Vec2{to, to}, duration); }
    Tween& Fade(Node* target, float toAlpha, float duration);
    // A plain timer: OnComplete after the duration (dies with the owner, if any).
    Tween& Delay(Node* owner, float duration);
    TweenSequence& Sequence(Node* owner = nullptr);

    void Update(float dt);
    // Kills every tween of the target (sequences holding it die too).
    int Kill(Node* target, bool complete = false);
    int KillById(const std::string& id, bool complete = false);
    size_t Count() const;
    // Live tweens whose target is shown (active in the hierarchy) or that have no target.
    size_t ShownCount() const;
    void Clear();

  private:
    template <class T> T& Add(std::shared_ptr<T> t);
    std::vector<TweenPtr> mActive;
    std::vector<TweenPtr> mAdded;
    bool mUpdating = false;
};

} // namespace Engine
