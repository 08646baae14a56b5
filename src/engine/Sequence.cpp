/*
 * Runs lists of steps over time, driven by one Update per frame. Building a sequence only appends
 * steps; Update takes in newly started sequences, lets each run until a step has to wait, then
 * releases the finished ones. Stopping, failing or losing the owner just sets mDone, and the
 * removal is left to Update. A second index by owner and name holds raw pointers for quick stops
 * and queries, so a sequence must leave it before it is freed.
 */
#include "engine/Sequence.h"
#include "engine/Failure.h"

#include <algorithm>
#include <limits>

namespace Engine {

Sequence& Sequence::Do(std::function<void()> step) {
    // A step fills just the slot its kind uses; the others stay empty.
    mSteps.push_back({StepKind::Do, std::move(step), {}, {}, 0});
    return *this;
}

Sequence& Sequence::DoIf(std::function<bool()> step) {
    mSteps.push_back({StepKind::DoIf, {}, std::move(step), {}, 0});
    return *this;
}

Sequence& Sequence::Wait(double seconds) {
    mSteps.push_back({StepKind::Wait, {}, {}, {}, seconds});
    return *this;
}

// The length is asked for when the step is reached, not when the sequence is built.
Sequence& Sequence::WaitFor(std::function<double()> seconds) {
    mSteps.push_back({StepKind::WaitFor, {}, {}, std::move(seconds), 0});
    return *this;
}

Sequence& Sequence::WaitFrame() {
    mSteps.push_back({StepKind::Frame, {}, {}, {}, 0});
    return *this;
}

Sequence& Sequence::Until(std::function<bool()> condition) {
    mSteps.push_back({StepKind::Until, {}, std::move(condition), {}, 0});
    return *this;
}

bool Sequence::OwnerAlive() const {
    // The flag is needed because a dead handle looks the same as one that was never set.
    return !mHasOwner || mOwner.Alive();
}

// A throwing step ends its own sequence and is reported; the other sequences carry on.
bool Sequence::Guarded(const std::function<void()>& step) {
    try {
        step();
        return true;
    } catch (const std::exception& e) {
        mDone = true;
        Failure::Report(mName.empty() ? "sequence" : mName, e.what());
    } catch (...) {
        mDone = true;
        Failure::Report(mName.empty() ? "sequence" : mName, "unknown failure");
    }
    return false;
}

// Runs as many steps as it can in one call. True means the sequence is over, false that it waits
// for a later frame.
bool Sequence::Run(double now, uint64_t frame) {
    while (!mDone && mCursor < mSteps.size()) {
        // The owner check is O(1), so a sequence ends at the first update
        // after its owner dies, even in the middle of a wait.
        if (!OwnerAlive()) {
            mDone = true;
            break;
        }
        // A negative mWaitLen means no wait has been measured for this step yet.
        if (mWaitLen >= 0 && now - mStepStart < mWaitLen - 1e-9) return false;
        Step& s = mSteps[mCursor];
        bool advance = true;
        switch (s.Kind) {
        case StepKind::Do:
            if (s.Action && !Guarded(s.Action)) return true;
            break;
        case StepKind::DoIf:
            if (s.Test) {
                bool go = false;
                if (!Guarded([&] { go = s.Test(); })) return true;
                // The loop condition sees mDone and ends the sequence; the steps after this one
                // are dropped.
                if (!go) mDone = true;
            }
            break;
        case StepKind::Wait:
        case StepKind::WaitFor:
            // Worked out once and kept until the step ends, so the function is not asked again
            // each frame.
            if (mWaitLen < 0) mWaitLen = s.Kind == StepKind::Wait ? s.Wait : (s.Seconds ? s.Seconds() : 0);
            // The small tolerance absorbs rounding in summed frame times, so a wait that is due
            // does not slip by a frame.
            advance = now - mStepStart >= mWaitLen - 1e-9;
            break;
        case StepKind::Frame:
            // mStepFrame is the frame in which this step was reached, so a later one is needed.
            advance = frame > mStepFrame;
            break;
        case StepKind::Until:
            // With no condition set, advance stays true and the step passes.
            if (s.Test && !Guarded([&] { advance = s.Test(); })) return true;
            break;
        }
        if (!advance) return false;
        ++mCursor;
        // The next step counts from this frame, not from the exact deadline. With frames every
        // 0.08 s, two waits of 0.1 s from 0 end at 0.16 and 0.32, not 0.24.
        mStepStart = now;
        mStepFrame = frame;
        mWaitLen = -1;
    }
    mDone = true;
    return true;
}

Sequence& Sequencer::Start(Node* owner, std::string name) {
    auto s = std::make_shared<Sequence>();
    if (owner) {
        s->mOwner = owner;
        s->mHasOwner = true;
    }
    s->mName = std::move(name);
    s->mStepStart = mClock.Now();
    // This is the frame of the last Update. A sequence started earlier in a frame than the
    // sequencer's turn therefore passes a leading WaitFrame in that same frame.
    s->mStepFrame = mFrame;
    if (owner) mByOwner[owner][s->mName].push_back(s.get());
    mAdded.push_back(s);
    // The caller adds its steps through this reference; it must not be used once the sequence has
    // finished and been released.
    return *mAdded.back();
}

Sequence& Sequencer::Restart(Node* owner, const std::string& name) {
    // Must come first, as the new sequence has the same owner and name and would be stopped too.
    Stop(owner, name);
    return Start(owner, name);
}

// Only marks, never erases, so a step may stop its own or another sequence during the walk. An
// empty name matches every name, and a null owner matches sequences of all owners.
void Sequencer::Stop(Node* owner, const std::string& name) {
    if (owner) {
        auto byName = mByOwner.find(owner);
        if (byName == mByOwner.end()) return;
        auto stopAll = [](const std::vector<Sequence*>& list) {
            for (Sequence* s : list)
                s->mDone = true;
        };
        if (name.empty()) {
            for (auto& [n, list] : byName->second)
                stopAll(list);
        } else if (auto it = byName->second.find(name); it != byName->second.end()) {
            stopAll(it->second);
        }
        return;
    }
    auto match = [&](const SequencePtr& s) { return !s->mDone && (name.empty() || s->mName == name); };
    for (auto& s : mRunning)
        if (match(s)) s->mDone = true;
    for (auto& s : mAdded)
        if (match(s)) s->mDone = true;
}

void Sequencer::Forget(const SequencePtr& s) {
    if (!s->mHasOwner) return;
    // The owner may be dead by now; its address serves only as a lookup key.
    auto byName = mByOwner.find(s->mOwner.Key());
    if (byName == mByOwner.end()) return;
    auto it = byName->second.find(s->mName);
    if (it == byName->second.end()) return;
    auto& list = it->second;
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i] == s.get()) {
            // The last entry fills the gap, as order in this list does not matter.
            list[i] = list.back();
            list.pop_back();
            break;
        }
    if (list.empty()) byName->second.erase(it);
    if (byName->second.empty()) mByOwner.erase(byName);
}

bool Sequencer::IsRunning(Node* owner, const std::string& name) const {
    // Finished sequences stay listed until the next Update, so being listed is not enough.
    auto live = [&](const Sequence& s) { return !s.mDone && s.mName == name && s.OwnerAlive(); };
    if (owner) {
        auto byName = mByOwner.find(owner);
        if (byName == mByOwner.end()) return false;
        auto it = byName->second.find(name);
        return it != byName->second.end() &&
               std::any_of(it->second.begin(), it->second.end(), [&](const Sequence* s) { return live(*s); });
    }
    return std::any_of(mRunning.begin(), mRunning.end(), [&](const SequencePtr& s) { return live(*s); }) ||
           std::any_of(mAdded.begin(), mAdded.end(), [&](const SequencePtr& s) { return live(*s); });
}

void Sequencer::Update(double now, uint64_t frame) {
    mFrame = frame;
    // Sequences started during this walk join the next frame's walk, except
    // that their leading steps still see this frame's time.
    if (!mAdded.empty()) {
        for (auto& s : mAdded)
            mRunning.push_back(std::move(s));
        mAdded.clear();
    }
    // Steps that start sequences add to mAdded, so this list does not grow during the walk.
    const size_t n = mRunning.size();
    for (size_t i = 0; i < n; ++i) {
        SequencePtr s = mRunning[i]; // keep alive while it runs
        if (!s->mDone) s->Run(now, frame);
    }
    // Finished sequences leave the owner index before they are released.
    auto done = std::stable_partition(mRunning.begin(), mRunning.end(),
                                      [](const SequencePtr& s) { return !s->mDone; });
    // The partition is stable, so the remaining sequences keep running in the order they were
    // started.
    for (auto it = done; it != mRunning.end(); ++it)
        Forget(*it);
    mRunning.erase(done, mRunning.end());
}

size_t Sequencer::Count() const {
    size_t n = 0;
    for (auto& s : mRunning)
        n += !s->mDone;
    for (auto& s : mAdded)
        n += !s->mDone;
    return n;
}

// Gives the seconds until a sequence needs a frame, or infinity when none is pending.
double Sequencer::NextWake(double now) const {
    double best = std::numeric_limits<double>::infinity();
    auto consider = [&](const SequencePtr& s) {
        if (s->mDone || s->mCursor >= s->mSteps.size()) return;
        const auto& st = s->mSteps[s->mCursor];
        if (st.Kind == Sequence::StepKind::Wait) {
            // A wait of 2 begun at 10 gives 0.5 at 11.5; an overdue one gives 0 rather than a
            // negative time.
            best = std::min(best, std::max(0.0, s->mStepStart + st.Wait - now));
        } else if (st.Kind == Sequence::StepKind::WaitFor && s->mWaitLen >= 0) {
            best = std::min(best, std::max(0.0, s->mStepStart + s->mWaitLen - now));
        } else {
            // Also covers a WaitFor whose length is still unknown, because only Run asks for it.
            best = 0; // runs or polls every frame
        }
    };
    for (auto& s : mRunning)
        consider(s);
    for (auto& s : mAdded)
        consider(s);
    return best;
}

void Sequencer::Clear() {
    // Goes first, so the index never holds pointers to freed sequences.
    mByOwner.clear();
    mRunning.clear();
    mAdded.clear();
}

} // namespace Engine
