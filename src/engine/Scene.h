#pragma once
#include "engine/Clock.h"
#include "engine/Node.h"
#include "engine/Sequence.h"
#include "engine/Tween.h"

#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

namespace Engine {

// The running scene: the node tree, the clock and the per-frame machinery.
// One frame, always in this order:
//   1. deliver each link's received frames in arrival order (frame pumps)
//   2. fixed ticks (Component::FixedUpdate, FixedStep seconds each)
//   3. per-frame updates (Component::Update)
//   4. timed sequences
//   5. tweens
//   6. deferred destruction (the safe point)
// The shell draws after RunFrame returns.
class Scene {
  public:
    Scene();
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    static Scene* reference;
    static Scene& Get() { return *reference; }

    Node* Root() const { return mRoot.get(); }
    Clock& GetClock() { return mClock; }
    Sequencer& Sequences() { return mSequencer; }
    Tweener& Tweens() { return mTweener; }

    double Now() const { return mClock.Now(); }
    uint64_t FrameCount() const { return mFrame; }

    void RunFrame(float realDt);
    // Test helper: runs frames of `step` seconds until `seconds` have passed.
    void Advance(double seconds, float step = 1.f / 60.f);

    // Step 1 of the frame: functions that hand received frames to the game.
    int AddFramePump(std::function<void()> pump);
    void RemoveFramePump(int id);

    // Tags
    std::vector<Node*> FindAllWithTag(const std::string& tag) const; // active, not destroyed
    size_t CountWithTag(const std::string& tag) const;
    void DestroyAllWithTag(const std::string& tag);

    Node* Find(const std::string& path) const { return mRoot->Find(path); }
    // Copies a template subtree under parent (active like the template).
    Node* Instantiate(const Node& templ, Node* parent);

    // Seconds of real time until a tween or timed sequence needs a frame
    // (0: now; infinity: nothing pending). Fixed ticks catch up when the shell wakes.
    double IdleWait() const;
    bool Animating() const;

  private:
    friend class Node;
    friend class Component;
    void Register(Component* c);
    void Unregister(Component* c);
    void RegisterTag(Node* n, const std::string& tag);
    void UnregisterTag(Node* n, const std::string& tag);
    void QueueDestroy(Node* n);
    void FlushDestroyed();

    Clock mClock;
    Sequencer mSequencer{mClock};
    Tweener mTweener;
    NodePtr mRoot;
    uint64_t mFrame = 0;
    std::vector<std::pair<int, std::function<void()>>> mPumps;
    int mNextPump = 1;
    std::vector<Component*> mComponents;
    bool mComponentsDirty = false;
    std::unordered_map<std::string, std::vector<Node*>> mTags;
    std::vector<NodePtr> mDestroyQueue;
};

// Shorthands for game code.
inline Scene& TheScene() {
    return Scene::Get();
}
inline double Now() {
    return Scene::Get().Now();
}
inline Sequencer& Sequences() {
    return Scene::Get().Sequences();
}
inline Tweener& Tweens() {
    return Scene::Get().Tweens();
}

} // namespace Engine
