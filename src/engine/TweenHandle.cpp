/*
 * Each call turns the weak reference into a temporary shared one through Running, changes or ends
 * the tween if it is still going, and otherwise does nothing. Builder calls return a copy of the
 * handle, so chains carry on even after the tween has ended.
 */
#include "engine/TweenHandle.h"
#include "engine/Tween.h"

namespace Engine {

std::shared_ptr<Tween> TweenHandle::Running() const {
    auto t = mTween.lock();
    // Someone else may still own a tween that has ended, so a successful lock is not enough;
    // mKilled decides too.
    if (!t || t->mKilled) return nullptr;
    return t;
}

TweenHandle TweenHandle::SetEase(Ease e) const {
    if (auto t = Running()) t->mEase = e;
    return *this;
}

TweenHandle TweenHandle::SetLoops(int loops) const {
    if (auto t = Running()) t->mLoops = loops;
    return *this;
}

TweenHandle TweenHandle::SetDelay(float seconds) const {
    if (auto t = Running()) t->mDelay = seconds;
    return *this;
}

TweenHandle TweenHandle::OnComplete(std::function<void()> fn) const {
    if (auto t = Running()) t->mOnComplete = std::move(fn);
    return *this;
}

TweenHandle TweenHandle::OnKill(std::function<void()> fn) const {
    if (auto t = Running()) t->mOnKill = std::move(fn);
    return *this;
}

TweenHandle TweenHandle::SetId(std::string id) const {
    if (auto t = Running()) t->mId = std::move(id);
    return *this;
}

bool TweenHandle::IsActive() const {
    return Running() != nullptr;
}

void TweenHandle::Kill(bool complete) const {
    // Held here while its callbacks run.
    if (auto t = Running()) t->Kill(complete);
}

} // namespace Engine
