#pragma once
#include "engine/TweenHandle.h"

namespace Engine {

class TweenSequence;

// A handle to a tween sequence: the sequence's own building calls and every
// builder call of a tween, each returning the sequence so a chain goes on.
//
//   auto seq = Tweens().Sequence(card);
//   seq.Append(Tweens().Move(card, a, 0.1f)).Join(Tweens().Rotate(card, 0, 0.1f));
//
// As with any tween handle, calls on a sequence that has ended do nothing. A
// tween that has ended, is already in a sequence, or is (or holds) this
// sequence is not taken; a tween that was not taken plays on its own.
class TweenSequenceHandle : public TweenHandle {
  public:
    TweenSequenceHandle() = default;

    TweenSequenceHandle Append(const TweenHandle& t) const;
    TweenSequenceHandle Insert(float at, const TweenHandle& t) const;
    // At the start of the last appended or inserted tween.
    TweenSequenceHandle Join(const TweenHandle& t) const;
    TweenSequenceHandle AppendInterval(float seconds) const;
    TweenSequenceHandle AppendCallback(std::function<void()> fn) const;
    TweenSequenceHandle InsertCallback(float at, std::function<void()> fn) const;

    TweenSequenceHandle SetEase(Ease e) const;
    TweenSequenceHandle SetLoops(int loops) const;
    TweenSequenceHandle SetDelay(float seconds) const;
    TweenSequenceHandle OnComplete(std::function<void()> fn) const;
    TweenSequenceHandle OnKill(std::function<void()> fn) const;
    TweenSequenceHandle SetId(std::string id) const;

  private:
    friend class Tweener;
    explicit TweenSequenceHandle(const std::shared_ptr<TweenSequence>& sequence);
    std::shared_ptr<TweenSequence> RunningSequence() const;
};

} // namespace Engine
