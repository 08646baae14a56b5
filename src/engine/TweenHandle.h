#pragma once
#include "engine/Ease.h"

#include <functional>
#include <memory>
#include <string>

namespace Engine {

class Tween;

// What the tweener hands out for a tween. The builder calls chain as before,
//
//   Tweens().Move(card, to, 0.2f).SetEase(Ease::Linear).OnComplete([] { ... });
//
// and the handle may be kept as long as one likes: it does not keep the tween
// alive, and once the tween has ended (completed, killed, its target gone) or
// been released, every builder call and Kill does nothing and the queries
// answer "not active". A default-made handle names no tween.
class TweenHandle {
  public:
    TweenHandle() = default;

    TweenHandle SetEase(Ease e) const;
    // loops: 1 plays once; n > 1 restarts n times; -1 restarts forever.
    TweenHandle SetLoops(int loops) const;
    TweenHandle SetDelay(float seconds) const;
    TweenHandle OnComplete(std::function<void()> fn) const;
    TweenHandle OnKill(std::function<void()> fn) const;
    TweenHandle SetId(std::string id) const;

    // Not yet ended.
    bool IsActive() const;
    // Ends the tween; with complete=true it first jumps to its end and runs OnComplete.
    void Kill(bool complete = false) const;
    void Complete() const { Kill(true); }

  protected:
    friend class Tweener;
    friend class TweenSequenceHandle;
    explicit TweenHandle(std::weak_ptr<Tween> tween) : mTween(std::move(tween)) {}
    // The tween while it runs, else null.
    std::shared_ptr<Tween> Running() const;

    std::weak_ptr<Tween> mTween;
};

} // namespace Engine
