#include "engine/Tween.h"
#include "engine/Failure.h"

#include <algorithm>
#include <cmath>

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

float Evaluate(Ease e, float t) {
    t = std::clamp(t, 0.f, 1.f);
    switch (e) {
    case Ease::Linear:
        return t;
    case Ease::OutQuad:
        return 1 - (1 - t) * (1 - t);
    case Ease::InQuad:
        return t * t;
    case Ease::InOutQuad:
        return t < 0.5f ? 2 * t * t : 1 - std::pow(-2 * t + 2, 2.f) / 2;
    case Ease::OutCubic:
        return 1 - std::pow(1 - t, 3.f);
    case Ease::InOutSine:
        return -(std::cos(3.14159265f * t) - 1) / 2;
    case Ease::OutBack: {
        const float c1 = 1.70158f, c3 = c1 + 1;
        return 1 + c3 * std::pow(t - 1, 3.f) + c1 * std::pow(t - 1, 2.f);
    }
    }
    return t;
}

Tween::Tween(Node* target, float duration) : mDuration(std::max(0.f, duration)) {
    if (target) {
        mTarget = target->Weak();
        mTargetKey = target;
        mHasTarget = true;
    }
}

bool Tween::TargetAlive() const {
    auto t = mTarget.lock();
    return t && !t->IsDestroyed();
}

void Tween::GotoTime(float time, bool) {
    const float t = mDuration > 0 ? time / mDuration : 1.f;
    Apply(Evaluate(mEase, t));
}

void Tween::Finish() {
    if (mKilled) return;
    mKilled = true;
    mCompleted = true;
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
    if (mDelayLeft < 0) mDelayLeft = mDelay;
    if (mDelayLeft > 0) {
        mDelayLeft -= dt;
        if (mDelayLeft > 0) return false;
        dt = -mDelayLeft;
        mDelayLeft = 0;
    }
    if (!mCaptured) {
        Capture();
        mCaptured = true;
    }
    mElapsed += dt;
    // A loop of zero length ends one iteration per update, so an endless one
    // can never hold up the frame.
    int guard = 0;
    while (mElapsed >= mDuration) {
        GotoTime(mDuration, true);
        if (mKilled) return true; // a callback inside killed it
        ++mLoopsDone;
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
        if (auto n = mTarget.lock()) mFrom = mWorld ? n->WorldPosition() : n->LocalPosition();
    }
    void Apply(float t) override {
        auto n = mTarget.lock();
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
        if (auto n = mTarget.lock()) mFrom = n->Rotation();
    }
    void Apply(float t) override {
        if (auto n = mTarget.lock()) n->SetRotation(Lerp(mFrom, mTo, t));
    }

  private:
    float mFrom = 0, mTo;
};

class ScaleTween : public Tween {
  public:
    ScaleTween(Node* n, Vec2 to, float d) : Tween(n, d), mTo(to) {}

  protected:
    void Capture() override {
        if (auto n = mTarget.lock()) mFrom = n->Scale();
    }
    void Apply(float t) override {
        if (auto n = mTarget.lock()) n->SetScale(Lerp(mFrom, mTo, t));
    }

  private:
    Vec2 mFrom, mTo;
};

class FadeTween : public Tween {
  public:
    FadeTween(Node* n, float to, float d) : Tween(n, d), mTo(to) {}

  protected:
    void Capture() override {
        if (auto n = mTarget.lock()) mFrom = n->GetColor().A;
    }
    void Apply(float t) override {
        if (auto n = mTarget.lock()) {
            Color c = n->GetColor();
            c.A = Lerp(mFrom, mTo, t);
            n->SetColor(c);
        }
    }

  private:
    float mFrom = 1, mTo;
};

class DelayTween : public Tween {
  public:
    DelayTween(Node* owner, float d) : Tween(owner, d) {}
};

} // namespace

// ---- sequences ----

TweenSequence::TweenSequence(Node* owner) : Tween(owner, 0) {}

void TweenSequence::Take(Tween& t) {
    t.mInSequence = true;
}

TweenSequence& TweenSequence::Insert(float at, Tween& t) {
    Take(t);
    at = std::max(0.f, at);
    mEntries.push_back({at, t.shared_from_this(), {}, false});
    mLastStart = at;
    mDuration = std::max(mDuration, at + t.mDelay + t.mDuration);
    std::stable_sort(mEntries.begin(), mEntries.end(),
                     [](const Entry& a, const Entry& b) { return a.At < b.At; });
    return *this;
}

TweenSequence& TweenSequence::Append(Tween& t) {
    return Insert(mDuration, t);
}

TweenSequence& TweenSequence::Join(Tween& t) {
    const float at = mLastStart;
    Insert(at, t);
    mLastStart = at;
    return *this;
}

TweenSequence& TweenSequence::AppendInterval(float seconds) {
    mDuration += std::max(0.f, seconds);
    return *this;
}

TweenSequence& TweenSequence::InsertCallback(float at, std::function<void()> fn) {
    mEntries.push_back({std::max(0.f, at), nullptr, std::move(fn), false});
    mDuration = std::max(mDuration, at);
    std::stable_sort(mEntries.begin(), mEntries.end(),
                     [](const Entry& a, const Entry& b) { return a.At < b.At; });
    return *this;
}

TweenSequence& TweenSequence::AppendCallback(std::function<void()> fn) {
    return InsertCallback(mDuration, std::move(fn));
}

void TweenSequence::GotoTime(float time, bool fireCallbacks) {
    // Entries are sorted by start time; each is applied in order, so later
    // steps on the same property win, as they would when played one by one.
    for (size_t i = 0; i < mEntries.size() && !mKilled; ++i) {
        Entry& e = mEntries[i];
        if (time < e.At) continue;
        if (e.T) {
            Tween& t = *e.T;
            if (t.mCompleted || t.mKilled) continue;
            if (!t.Alive()) {
                t.Kill(false);
                continue;
            }
            const float local = time - e.At - t.mDelay;
            if (local < 0) continue;
            if (!t.mCaptured) {
                t.Capture();
                t.mCaptured = true;
            }
            if (local >= t.mDuration) {
                t.GotoTime(t.mDuration, fireCallbacks);
                t.mCompleted = true;
                if (t.mOnComplete && fireCallbacks) {
                    auto fn = t.mOnComplete; // kept for the next loop
                    RunCallback(fn, "tween");
                }
            } else {
                t.GotoTime(local, fireCallbacks);
            }
        } else if (!e.Fired) {
            e.Fired = true;
            if (e.Callback && fireCallbacks) {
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

bool TweenSequence::Targets(const Node* n) const {
    if (Tween::Targets(n)) return true;
    return std::any_of(mEntries.begin(), mEntries.end(),
                       [n](const Entry& e) { return e.T && e.T->Targets(n); });
}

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

// ---- tweener ----

template <class T> T& Tweener::Add(std::shared_ptr<T> t) {
    T& ref = *t;
    mAdded.push_back(std::move(t));
    return ref;
}

Tween& Tweener::Move(Node* target, Vec2 to, float duration) {
    return Add(std::make_shared<MoveTween>(target, to, duration, true));
}
Tween& Tweener::MoveLocal(Node* target, Vec2 to, float duration) {
    return Add(std::make_shared<MoveTween>(target, to, duration, false));
}
Tween& Tweener::Rotate(Node* target, float toDeg, float duration) {
    return Add(std::make_shared<RotateTween>(target, toDeg, duration));
}
Tween& Tweener::Scale(Node* target, Vec2 to, float duration) {
    return Add(std::make_shared<ScaleTween>(target, to, duration));
}
Tween& Tweener::Fade(Node* target, float toAlpha, float duration) {
    return Add(std::make_shared<FadeTween>(target, toAlpha, duration));
}
Tween& Tweener::Delay(Node* owner, float duration) {
    return Add(std::make_shared<DelayTween>(owner, duration));
}
TweenSequence& Tweener::Sequence(Node* owner) {
    return Add(std::shared_ptr<TweenSequence>(new TweenSequence(owner)));
}

void Tweener::Update(float dt) {
    if (!mAdded.empty()) {
        for (auto& t : mAdded)
            mActive.push_back(std::move(t));
        mAdded.clear();
    }
    const size_t n = mActive.size();
    for (size_t i = 0; i < n; ++i) {
        TweenPtr t = mActive[i];
        if (t->mInSequence || t->mKilled) continue;
        t->Step(dt);
    }
    mActive.erase(std::remove_if(mActive.begin(), mActive.end(),
                                 [](const TweenPtr& t) { return t->mKilled || t->mInSequence; }),
                  mActive.end());
}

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
        if (!t->mHasTarget) return true;
        auto n = t->mTarget.lock();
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

void Tweener::Clear() {
    mActive.clear();
    mAdded.clear();
}

} // namespace Engine
