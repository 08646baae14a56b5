#pragma once
#include "engine/Clock.h"
#include "engine/Node.h"
#include "engine/NodeRef.h"

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace Engine {

class Sequencer;

// A timed sequence: steps separated by waits in game seconds, run by the frame
// loop on the main thread. It belongs to an owner node and stops for good when
// the owner is destroyed, so no step ever runs against a destroyed object.
//
//   Sequences().Start(node, "OnQuitGame")
//       .Wait(1.0)
//       .Do([this] { ... })
//       .WaitFrame()
//       .Until([this] { return ready; })
//       .Do([this] { ... });
//
// Steps added in the same call chain as Start run in order; the chain starts
// counting its first wait from the moment of Start.
class Sequence {
  public:
    Sequence& Do(std::function<void()> step);
    Sequence& Wait(double seconds);
    Sequence& WaitFrame();
    Sequence& Until(std::function<bool()> condition);
    // A step that decides at run time: returning false ends the sequence there.
    Sequence& DoIf(std::function<bool()> step);
    // Waits for the seconds returned by the function, evaluated when reached.
    Sequence& WaitFor(std::function<double()> seconds);

    const std::string& Name() const { return mName; }
    bool Finished() const { return mDone; }
    void Stop() { mDone = true; }

  private:
    friend class Sequencer;
    enum class StepKind { Do, DoIf, Wait, WaitFor, Frame, Until };
    struct Step {
        StepKind Kind;
        std::function<void()> Action;
        std::function<bool()> Test;
        std::function<double()> Seconds;
        double Wait = 0;
    };
    bool OwnerAlive() const;
    // Runs one step; a failure ends the sequence and is reported.
    bool Guarded(const std::function<void()>& step);
    // Runs what is due; returns true when finished.
    bool Run(double now, uint64_t frame);

    NodeRef mOwner;
    bool mHasOwner = false;
    std::string mName;
    std::vector<Step> mSteps;
    size_t mCursor = 0;
    double mStepStart = 0;
    double mWaitLen = -1;
    uint64_t mStepFrame = 0;
    bool mDone = false;
};

using SequencePtr = std::shared_ptr<Sequence>;

class Sequencer {
  public:
    explicit Sequencer(const Clock& clock) : mClock(clock) {}
    // owner may be null for a sequence bound to no object (it then runs to its end).
    Sequence& Start(Node* owner, std::string name = {});
    // Stops the owner's sequences of that name (all of them when name is empty).
    void Stop(Node* owner, const std::string& name = {});
    // Starts a sequence in place of the owner's running ones of that name: a
    // notice shown again hides on the time of its latest showing.
    Sequence& Restart(Node* owner, const std::string& name);
    bool IsRunning(Node* owner, const std::string& name) const;
    void Update(double now, uint64_t frame);
    size_t Count() const;
    double NextWake(double now) const; // seconds until some wait ends; 0 if something runs every frame
    void Clear();

  private:
    void Forget(const SequencePtr& s);
    const Clock& mClock;
    std::vector<SequencePtr> mRunning;
    // Live sequences by owner and name, so stopping one owner's sequences of a
    // name touches only those.
    std::unordered_map<const Node*, std::unordered_map<std::string, std::vector<Sequence*>>> mByOwner;
    std::vector<SequencePtr> mAdded;
    uint64_t mFrame = 0;
};

} // namespace Engine
