#pragma once
#include "engine/Math.h"

#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <typeinfo>
#include <unordered_map>
#include <vector>

namespace Engine {

class Scene;
class Node;
class Component;

using NodePtr = std::shared_ptr<Node>;
using NodeWeak = std::weak_ptr<Node>;

enum class NodeKind { Plain, Picture, Label, Button, Switch, TextInput, ScrollView };

// Maps nodes of a template to their copies while a subtree is cloned, so that
// copied components can point at their own copied children.
class CloneMap {
  public:
    void Add(const Node* from, Node* to) { mMap[from] = to; }
    template <class T> T* Remap(T* from) const {
        if (!from) return nullptr;
        auto it = mMap.find(from);
        return it == mMap.end() ? from : static_cast<T*>(it->second);
    }
    Node* Find(const Node* from) const {
        auto it = mMap.find(from);
        return it == mMap.end() ? nullptr : it->second;
    }

  private:
    std::unordered_map<const Node*, Node*> mMap;
};

// A scene node. Position is the node's centre in its parent's space (y up);
// Size is the unscaled extent used for drawing and hit tests.
class Node : public std::enable_shared_from_this<Node> {
  public:
    explicit Node(std::string name = "Node");
    virtual ~Node();
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;

    virtual NodeKind Kind() const { return NodeKind::Plain; }

    // Construction helpers: make a child of the given kind and return it.
    template <class T = Node, class... A> T* Add(std::string name, A&&... args) {
        auto child = std::make_shared<T>(std::move(name), std::forward<A>(args)...);
        T* raw = child.get();
        AddChild(child);
        return raw;
    }
    void AddChild(const NodePtr& child);
    // Moves this node under a new parent; keepWorld keeps the world position,
    // rotation and scale unchanged.
    void SetParent(Node* parent, bool keepWorld = true);
    Node* Parent() const { return mParent; }
    const std::vector<NodePtr>& Children() const { return mChildren; }
    Node* Child(const std::string& name) const;
    // The index-th child of that name (0 = the first).
    Node* Child(const std::string& name, size_t index) const;
    // "A/B/C" relative to this node; "Row[2]" is the third child named "Row".
    Node* Find(const std::string& path) const;
    std::string Path() const;
    NodePtr Shared() { return shared_from_this(); }
    NodeWeak Weak() { return weak_from_this(); }
    int SiblingIndex() const;
    void SetAsLastSibling();
    // Moves this node to `index` among its siblings (clamped); later siblings draw over earlier ones.
    void SetSiblingIndex(int index);

    const std::string& Name() const { return mName; }
    void SetName(std::string n) { mName = std::move(n); }

    bool ActiveSelf() const { return mActive; }
    bool ActiveInHierarchy() const;
    void SetActive(bool on);

    Vec2 LocalPosition() const { return mPosition; }
    void SetLocalPosition(Vec2 p);
    Vec2 WorldPosition() const;
    void SetWorldPosition(Vec2 p);
    float Rotation() const { return mRotation; }
    void SetRotation(float deg);
    float WorldRotation() const;
    void SetWorldRotation(float deg);
    Vec2 Scale() const { return mScale; }
    void SetScale(Vec2 s);
    void SetScale(float s) { SetScale(Vec2{s, s}); }
    Vec2 Size() const { return mSize; }
    void SetSize(Vec2 s);
    Color GetColor() const { return mColor; }
    void SetColor(Color c);
    Transform2 LocalTransform() const { return Transform2::Make(mPosition, mRotation, mScale); }
    Transform2 WorldTransform() const;

    const std::string& Tag() const { return mTag; }
    void SetTag(const std::string& tag);

    // Marks the node (and its subtree) destroyed; it is detached at the next safe
    // point of the frame. Safe to call more than once.
    void Destroy();
    bool IsDestroyed() const { return mDestroyed; }

    // Components
    template <class T, class... A> T* AddComponent(A&&... args) {
        auto c = std::make_unique<T>(std::forward<A>(args)...);
        T* raw = c.get();
        AttachComponent(std::move(c));
        return raw;
    }
    template <class T> T* GetComponent() const {
        for (auto& c : mComponents)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    void AttachComponent(std::unique_ptr<Component> c);
    const std::vector<std::unique_ptr<Component>>& Components() const { return mComponents; }

    // Deep copy of this subtree with its components; the copy has no parent.
    NodePtr Clone() const;

    Scene* OwnerScene() const { return mScene; }

    // Every change to something drawn bumps this, so the shell redraws only when needed.
    static uint64_t Revision() { return sRevision; }
    static void Touch() { ++sRevision; }
    // A change to a node that is not shown (inactive in the hierarchy) draws
    // nothing; activating it touches.
    void TouchIfShown() const {
        if (ActiveInHierarchy()) Touch();
    }
    // Changes with anything about this node itself that is drawn (not what it
    // inherits from its parents) but a picture's fill amount, which the
    // drawing compares itself: a fresh number from one counter, so a node
    // made later never repeats an older node's stamp.
    uint64_t Stamp() const { return mStamp; }

  protected:
    // Setters of drawn state: a new stamp, and the scene redraws.
    void MarkChanged() {
        mStamp = ++sStamps;
        Touch();
    }
    void MarkChangedIfShown() {
        mStamp = ++sStamps;
        TouchIfShown();
    }

    virtual NodePtr CloneSelf() const;
    // After the whole subtree is copied: point the copy's own node fields at copies.
    virtual void RemapClone(Node& /*copy*/, const CloneMap& /*map*/) const {}
    void CopyBaseTo(Node& n) const;

  private:
    void CloneInto(Node& copy, CloneMap& map) const;
    void CloneComponents(Node& copy, CloneMap& map) const;
    void AttachScene(Scene* s);
    void MarkDestroyed();
    friend class Scene;

    std::string mName;
    std::string mTag;
    bool mActive = true;
    bool mDestroyed = false;
    Vec2 mPosition;
    float mRotation = 0;
    Vec2 mScale{1, 1};
    Vec2 mSize{100, 100};
    Color mColor;
    Node* mParent = nullptr;
    Scene* mScene = nullptr;
    std::vector<NodePtr> mChildren;
    std::vector<std::unique_ptr<Component>> mComponents;
    uint64_t mStamp = ++sStamps;
    static inline uint64_t sRevision = 1;
    static inline uint64_t sStamps = 0;
};

// Behaviour attached to a node. Update and FixedUpdate run while the node is active
// in the hierarchy and the component is enabled.
class Component {
  public:
    virtual ~Component();
    Node* GetNode() const { return mNode; }
    bool Enabled = true;
    // Long-lived controllers (screens) keep running while their node is hidden.
    bool RunWhenInactive = false;
    virtual void Start() {}
    virtual void Update() {}
    virtual void FixedUpdate() {}
    // The game time (Engine::Now) at which Update or FixedUpdate next has work
    // of its own: a timer running out, a ping falling due. Infinity when only
    // a received word or the player's input can give it some. The shell
    // sleeps until the earliest of these.
    virtual double NextDue() const { return std::numeric_limits<double>::infinity(); }
    // Copy for a cloned subtree; the default is not copyable (returns null).
    virtual std::unique_ptr<Component> Clone(const CloneMap&) const { return nullptr; }
    // Called once the node is inside a scene.
    virtual void OnAttached() {}

  private:
    friend class Node;
    friend class Scene;
    Node* mNode = nullptr;
    bool mStarted = false;
    bool mRegistered = false;
};

} // namespace Engine
