#include "engine/Scene.h"
#include "engine/Input.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Engine {

Scene* Scene::reference = nullptr;

Scene::Scene() {
    reference = this;
    mRoot = std::make_shared<Node>("Root");
    mRoot->SetSize({1280, 720});
    mRoot->AttachScene(this);
}

Scene::~Scene() {
    mSequencer.Clear();
    mTweener.Clear();
    mDestroyQueue.clear();
    mRoot->AttachScene(nullptr);
    mRoot.reset();
    if (reference == this) reference = nullptr;
}

void Scene::Register(Component* c) {
    mComponents.push_back(c);
}

void Scene::Unregister(Component* c) {
    auto it = std::find(mComponents.begin(), mComponents.end(), c);
    if (it != mComponents.end()) {
        *it = nullptr; // compacted after the walk
        mComponentsDirty = true;
    }
}

void Scene::RegisterTag(Node* n, const std::string& tag) {
    mTags[tag].push_back(n);
}

void Scene::UnregisterTag(Node* n, const std::string& tag) {
    auto it = mTags.find(tag);
    if (it == mTags.end()) return;
    auto& v = it->second;
    auto pos = std::find(v.begin(), v.end(), n);
    if (pos != v.end()) v.erase(pos); // keeps tagging order for callers
}

std::vector<Node*> Scene::FindAllWithTag(const std::string& tag) const {
    std::vector<Node*> out;
    auto it = mTags.find(tag);
    if (it == mTags.end()) return out;
    out.reserve(it->second.size());
    for (Node* n : it->second)
        if (!n->IsDestroyed() && n->ActiveInHierarchy()) out.push_back(n);
    return out;
}

size_t Scene::CountWithTag(const std::string& tag) const {
    return FindAllWithTag(tag).size();
}

void Scene::DestroyAllWithTag(const std::string& tag) {
    for (Node* n : FindAllWithTag(tag))
        n->Destroy();
}

Node* Scene::Instantiate(const Node& templ, Node* parent) {
    NodePtr copy = templ.Clone();
    Node* raw = copy.get();
    (parent ? parent : mRoot.get())->AddChild(copy);
    return raw;
}

void Scene::QueueDestroy(Node* n) {
    // Hold it until the safe point so nothing walking the tree loses it.
    // Its tweens see the destroyed target at their next step and end there,
    // without callbacks; no walk of every tween per destroyed node.
    mDestroyQueue.push_back(n->Shared());
}

void Scene::FlushDestroyed() {
    while (!mDestroyQueue.empty()) {
        auto batch = std::move(mDestroyQueue);
        mDestroyQueue.clear();
        for (auto& n : batch) {
            mSequencer.Stop(n.get());
            if (Node* p = n->mParent) {
                auto& sib = p->mChildren;
                sib.erase(std::remove(sib.begin(), sib.end(), n), sib.end());
                n->mParent = nullptr;
            }
            n->AttachScene(nullptr);
        }
        batch.clear(); // last references released here; destructors may queue more
    }
}

int Scene::AddFramePump(std::function<void()> pump) {
    const int id = mNextPump++;
    mPumps.emplace_back(id, std::move(pump));
    return id;
}

void Scene::RemoveFramePump(int id) {
    for (auto& p : mPumps)
        if (p.first == id) p.second = nullptr;
}

void Scene::RunFrame(float realDt) {
    ++mFrame;
    mClock.Advance(realDt);

    // 1. received frames
    for (size_t i = 0; i < mPumps.size(); ++i)
        if (mPumps[i].second) {
            auto pump = mPumps[i].second;
            pump();
        }
    std::erase_if(mPumps, [](auto& p) { return !p.second; });

    // Components added from here on wait for the next frame's walk.
    auto walk = [this](auto&& fn) {
        const size_t n = mComponents.size();
        for (size_t i = 0; i < n; ++i) {
            Component* c = mComponents[i];
            if (!c || !c->Enabled || !c->mNode || c->mNode->IsDestroyed() ||
                (!c->RunWhenInactive && !c->mNode->ActiveInHierarchy()))
                continue;
            if (!c->mStarted) {
                c->mStarted = true;
                c->Start();
                if (!mComponents[i]) continue;
            }
            fn(c);
        }
    };

    // 2. fixed ticks
    const int ticks = mClock.TakeFixedSteps(250);
    for (int t = 0; t < ticks; ++t)
        walk([](Component* c) { c->FixedUpdate(); });
    // 3. per-frame updates
    walk([](Component* c) { c->Update(); });
    // 4. timed sequences
    mSequencer.Update(mClock.Now(), mFrame);
    // 5. tweens
    mTweener.Update(mClock.DeltaTime());
    // 6. safe point
    FlushDestroyed();
    Input::EndFrame();
    if (mComponentsDirty) {
        std::erase(mComponents, nullptr);
        mComponentsDirty = false;
    }
}

void Scene::Advance(double seconds, float step) {
    const int n = static_cast<int>(std::ceil(seconds / step - 1e-6));
    for (int i = 0; i < n; ++i)
        RunFrame(step);
}

// Tweens of hidden nodes keep running with the frames that do come, but do
// not keep the shell awake.
bool Scene::Animating() const {
    return mTweener.ShownCount() > 0;
}

double Scene::IdleWait() const {
    if (mClock.TimeScale <= 0) return std::numeric_limits<double>::infinity();
    if (mTweener.ShownCount() > 0) return 0;
    // Fixed ticks are not counted as such: they accumulate while the shell
    // sleeps and catch up on the next frame. A component's own deadline is.
    const double now = mClock.Now();
    double w = mSequencer.NextWake(now);
    double due = std::numeric_limits<double>::infinity();
    for (const Component* c : mComponents)
        if (c && c->Enabled && c->mNode && !c->mNode->IsDestroyed() &&
            (c->RunWhenInactive || c->mNode->ActiveInHierarchy()))
            due = std::min(due, c->NextDue());
    // Just past the deadline (a timer tested with ">" has not run out on it),
    // and a deadline met in FixedUpdate waits for the tick that sees it.
    constexpr double kPast = 0.001;
    if (due < std::numeric_limits<double>::infinity())
        w = std::min(w, std::max(due - now + kPast, mClock.TimeToNextFixed()));
    return w / mClock.TimeScale;
}

} // namespace Engine
