/*
 * Forwards building calls to a sequence through the weak reference inherited from TweenHandle.
 * Each call first asks RunningSequence for the live sequence and skips the work when there is
 * none. Tweens to be added are resolved through their own handles at that moment, so one that has
 * already ended arrives as null.
 */
#include "engine/TweenSequenceHandle.h"
#include "engine/Tween.h"

namespace Engine {

TweenSequenceHandle::TweenSequenceHandle(const std::shared_ptr<TweenSequence>& sequence)
    : TweenHandle(std::weak_ptr<Tween>(sequence)) {}

// The static cast is unchecked and relies on the constructor taking nothing but a TweenSequence. A
// null from Running stays null through the cast.
std::shared_ptr<TweenSequence> TweenSequenceHandle::RunningSequence() const {
    // Only ever made from a sequence.
    return std::static_pointer_cast<TweenSequence>(Running());
}

TweenSequenceHandle TweenSequenceHandle::Append(const TweenHandle& t) const {
    if (auto s = RunningSequence()) s->Append(t.Running());
    return *this;
}

TweenSequenceHandle TweenSequenceHandle::Insert(float at, const TweenHandle& t) const {
    if (auto s = RunningSequence()) s->Insert(at, t.Running());
    return *this;
}

TweenSequenceHandle TweenSequenceHandle::Join(const TweenHandle& t) const {
    if (auto s = RunningSequence()) s->Join(t.Running());
    return *this;
}

TweenSequenceHandle TweenSequenceHandle::AppendInterval(float seconds) const {
    if (auto s = RunningSequence()) s->AppendInterval(seconds);
    return *this;
}

TweenSequenceHandle TweenSequenceHandle::AppendCallback(std::function<void()> fn) const {
    // Reads the sequence's length at the time of the call, the same position Append uses, so the
    // callback lands at the current end.
    if (auto s = RunningSequence()) s->InsertCallback(s->mDuration, std::move(fn));
    return *this;
}

TweenSequenceHandle TweenSequenceHandle::InsertCallback(float at, std::function<void()> fn) const {
    if (auto s = RunningSequence()) s->InsertCallback(at, std::move(fn));
    return *this;
}

// Hides the base version, which returns a plain TweenHandle; returning this type lets Append or
// Join follow in the same chain.
TweenSequenceHandle TweenSequenceHandle::SetEase(Ease e) const {
    TweenHandle::SetEase(e);
    return *this;
}

TweenSequenceHandle TweenSequenceHandle::SetLoops(int loops) const {
    TweenHandle::SetLoops(loops);
    return *this;
}

TweenSequenceHandle TweenSequenceHandle::SetDelay(float seconds) const {
    TweenHandle::SetDelay(seconds);
    return *this;
}

TweenSequenceHandle TweenSequenceHandle::OnComplete(std::function<void()> fn) const {
    TweenHandle::OnComplete(std::move(fn));
    return *this;
}

TweenSequenceHandle TweenSequenceHandle::OnKill(std::function<void()> fn) const {
    TweenHandle::OnKill(std::move(fn));
    return *this;
}

TweenSequenceHandle TweenSequenceHandle::SetId(std::string id) const {
    TweenHandle::SetId(std::move(id));
    return *this;
}

} // namespace Engine
