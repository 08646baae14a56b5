/*
 * Keeps a tree in which a parent owns its children through shared pointers and a child points back
 * with a plain one. AttachScene carries a scene change down a subtree and updates the scene's
 * lists of tags and components. World values are worked out on demand by walking up the parents.
 * Destroy marks a subtree at once, but inside a scene the node stays in the tree until
 * FlushDestroyed detaches it, so lookups by name skip marked nodes. Clone copies the nodes first
 * and the components second.
 */
#include "engine/Node.h"
#include "engine/Scene.h"

#include <algorithm>

namespace Engine {

Node::Node(std::string name) : mName(std::move(name)) {}

Node::~Node() {
    // Children go first so their components unregister while the scene is alive.
    mChildren.clear();
    // Each component's destructor asks this node for its scene, so they must go while the node's
    // fields can still be read.
    mComponents.clear();
    if (mScene && !mTag.empty()) mScene->UnregisterTag(this, mTag);
}

Component::~Component() {
    if (mRegistered && mNode && mNode->OwnerScene()) mNode->OwnerScene()->Unregister(this);
}

// The old scene's entries are removed before mScene changes, because afterwards the node no longer
// knows where they were. A null scene only removes them.
void Node::AttachScene(Scene* s) {
    if (mScene == s) return;
    if (mScene && !mTag.empty()) mScene->UnregisterTag(this, mTag);
    for (auto& c : mComponents)
        if (c->mRegistered && mScene) {
            mScene->Unregister(c.get());
            c->mRegistered = false;
        }
    mScene = s;
    if (mScene) {
        if (!mTag.empty()) mScene->RegisterTag(this, mTag);
        for (auto& c : mComponents) {
            mScene->Register(c.get());
            // Set before OnAttached, so the component is already fully registered when its own
            // code runs.
            c->mRegistered = true;
            c->OnAttached();
        }
    }
    for (auto& ch : mChildren)
        ch->AttachScene(s);
}

void Node::AddChild(const NodePtr& child) {
    if (!child || child.get() == this) return;
    // Holds the node while it leaves its old parent (`child` may be that parent's own reference).
    NodePtr keep = child; // NOLINT(performance-unnecessary-copy-initialization)
    // A child that already belongs to this node is taken out and appended again, which makes it
    // the last sibling.
    if (child->mParent) {
        auto& sib = child->mParent->mChildren;
        sib.erase(std::remove(sib.begin(), sib.end(), child), sib.end());
    }
    child->mParent = this;
    mChildren.push_back(child);
    // The parent link is in place by now, so OnAttached can look up the tree. Within the same
    // scene this returns at once and OnAttached does not run again.
    child->AttachScene(mScene);
    Touch();
}

void Node::SetParent(Node* parent, bool keepWorld) {
    if (parent == mParent || parent == this) return;
    for (Node* p = parent; p; p = p->mParent)
        if (p == this) return; // would make a cycle
    // Taken before the move, while the old parents still define it.
    const Transform2 world = WorldTransform();
    // The parent's list may hold the last reference. After a move to null the caller needs its own
    // NodePtr, or the node dies when this returns.
    NodePtr self = shared_from_this();
    if (parent) {
        parent->AddChild(self);
    } else if (mParent) {
        auto& sib = mParent->mChildren;
        mParent = nullptr;
        sib.erase(std::remove(sib.begin(), sib.end(), self), sib.end());
        AttachScene(nullptr);
    }
    if (keepWorld) {
        // Undoes the new parent's transform: under a parent at (100,0) with scale 2, a node at
        // world (300,0) with scale 1 gets local x (300-100)/2 = 100 and scale 0.5.
        const Transform2 local = (parent ? parent->WorldTransform().Inverse() : Transform2{}) * world;
        mPosition = {local.Tx, local.Ty};
        mRotation = local.RotationDeg();
        mScale = local.ScaleXY();
    }
    Touch();
}

Node* Node::Child(const std::string& name) const {
    for (auto& c : mChildren)
        if (c->mName == name && !c->mDestroyed) return c.get();
    return nullptr;
}

// The index counts down only on a live child of that name, so other names and destroyed nodes take
// no number.
Node* Node::Child(const std::string& name, size_t index) const {
    for (auto& c : mChildren)
        if (c->mName == name && !c->mDestroyed && index-- == 0) return c.get();
    return nullptr;
}

namespace {

// "Row[2]" names the third child called "Row"; plain "Row" the first.
bool SplitIndex(const std::string& part, std::string& name, size_t& index) {
    // Text that is not in index form stays a plain name with index 0. The result is false only for
    // a number above 1000000, which also keeps the sum from overflowing.
    name = part;
    index = 0;
    // The shortest indexed form has four characters, such as "A[0]".
    if (part.size() < 4 || part.back() != ']') return true;
    const size_t open = part.rfind('[');
    if (open == std::string::npos || open == 0) return true;
    size_t value = 0;
    for (size_t i = open + 1; i + 1 < part.size(); ++i) {
        if (part[i] < '0' || part[i] > '9') return true;
        value = value * 10 + static_cast<size_t>(part[i] - '0');
        if (value > 1000000) return false;
    }
    if (open + 2 == part.size()) return true; // "[]"
    name = part.substr(0, open);
    index = value;
    return true;
}

} // namespace

// Empty parts are skipped, so "A//B" equals "A/B" and an empty path gives this node.
Node* Node::Find(const std::string& path) const {
    const Node* cur = this;
    size_t start = 0;
    while (cur && start <= path.size()) {
        size_t slash = path.find('/', start);
        std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        if (!part.empty()) {
            // The literal name is tried first, so a child really called "Row[2]" wins over the
            // third "Row".
            const Node* exact = cur->Child(part);
            std::string name;
            size_t index = 0;
            if (!exact && SplitIndex(part, name, index)) exact = cur->Child(name, index);
            cur = exact;
        }
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return const_cast<Node*>(cur);
}

std::string Node::Path() const {
    std::string p = mName;
    // Stops below the topmost node and leaves its name out: B under A under Root gives "A/B", the
    // form Find takes on Root. A node without a parent gives its own name.
    for (Node* n = mParent; n && n->mParent; n = n->mParent)
        p = n->mName + "/" + p;
    return p;
}

// Destroyed siblings that are not yet detached still count.
int Node::SiblingIndex() const {
    if (!mParent) return 0;
    auto& sib = mParent->mChildren;
    for (size_t i = 0; i < sib.size(); ++i)
        if (sib[i].get() == this) return static_cast<int>(i);
    return 0;
}

void Node::SetAsLastSibling() {
    if (!mParent) return;
    auto& sib = mParent->mChildren;
    auto it = std::find_if(sib.begin(), sib.end(), [this](const NodePtr& p) { return p.get() == this; });
    if (it == sib.end()) return;
    NodePtr self = *it;
    sib.erase(it);
    sib.push_back(self);
    Touch();
}

void Node::SetSiblingIndex(int index) {
    if (!mParent) return;
    auto& sib = mParent->mChildren;
    auto it = std::find_if(sib.begin(), sib.end(), [this](const NodePtr& p) { return p.get() == this; });
    if (it == sib.end()) return;
    NodePtr self = *it;
    sib.erase(it);
    // The index applies to the list without this node: moving A to 2 in A, B, C, D gives B, C, A,
    // D, and 9 is clamped to 3, the end.
    const size_t at = static_cast<size_t>(std::clamp(index, 0, static_cast<int>(sib.size())));
    sib.insert(sib.begin() + static_cast<std::ptrdiff_t>(at), self);
    Touch();
}

bool Node::ActiveInHierarchy() const {
    for (const Node* n = this; n; n = n->mParent)
        if (!n->mActive || n->mDestroyed) return false;
    return true;
}

void Node::SetActive(bool on) {
    if (mActive == on) return;
    mActive = on;
    // Not MarkChangedIfShown: a node just switched off no longer counts as shown, and the redraw
    // that removes it would be skipped.
    MarkChanged();
}

void Node::SetLocalPosition(Vec2 p) {
    if (p == mPosition) return;
    mPosition = p;
    // A hidden node still gets a new stamp, but no redraw is asked for.
    MarkChangedIfShown();
}

// Goes from the node outwards, putting each parent's transform on the left so that it applies
// after the inner ones.
Transform2 Node::WorldTransform() const {
    Transform2 t = LocalTransform();
    for (const Node* n = mParent; n; n = n->mParent)
        t = n->LocalTransform() * t;
    return t;
}

Vec2 Node::WorldPosition() const {
    if (!mParent) return mPosition;
    return mParent->WorldTransform().Apply(mPosition);
}

void Node::SetWorldPosition(Vec2 p) {
    // Under a parent scaled to zero Inverse gives the identity, and p is stored as the local
    // position.
    SetLocalPosition(mParent ? mParent->WorldTransform().Inverse().Apply(p) : p);
}

void Node::SetRotation(float deg) {
    if (deg == mRotation) return;
    mRotation = deg;
    MarkChangedIfShown();
}

// Adds plain angles without wrapping, so 200 under 200 gives 400.
float Node::WorldRotation() const {
    float r = mRotation;
    for (const Node* n = mParent; n; n = n->mParent)
        r += n->mRotation;
    return r;
}

void Node::SetWorldRotation(float deg) {
    SetRotation(deg - (mParent ? mParent->WorldRotation() : 0.f));
}

void Node::SetScale(Vec2 s) {
    if (s == mScale) return;
    mScale = s;
    MarkChangedIfShown();
}

void Node::SetSize(Vec2 s) {
    if (s == mSize) return;
    mSize = s;
    MarkChangedIfShown();
}

void Node::SetColor(Color c) {
    if (c == mColor) return;
    mColor = c;
    MarkChangedIfShown();
}

void Node::SetTag(const std::string& tag) {
    if (tag == mTag) return;
    // The scene files nodes by tag text, so the old entry must go before mTag is overwritten.
    if (mScene && !mTag.empty()) mScene->UnregisterTag(this, mTag);
    mTag = tag;
    if (mScene && !mTag.empty() && !mDestroyed) mScene->RegisterTag(this, mTag);
}

// Tags are dropped right away, so tag searches miss the whole subtree before it is detached.
void Node::MarkDestroyed() {
    if (mDestroyed) return;
    mDestroyed = true;
    if (mScene && !mTag.empty()) mScene->UnregisterTag(this, mTag);
    for (auto& c : mChildren)
        c->MarkDestroyed();
}

void Node::Destroy() {
    if (mDestroyed) return;
    MarkDestroyed();
    Touch();
    if (mScene) {
        // Only the top node is queued; its descendants leave with it.
        mScene->QueueDestroy(this);
    } else if (mParent) {
        // Not in a live scene: nothing can be walking it, detach now.
        NodePtr self = shared_from_this();
        auto& sib = mParent->mChildren;
        mParent = nullptr;
        sib.erase(std::remove(sib.begin(), sib.end(), self), sib.end());
    }
}

void Node::AttachComponent(std::unique_ptr<Component> c) {
    c->mNode = this;
    Component* raw = c.get();
    // The node owns the component before OnAttached runs, so GetComponent can already find it
    // there. Outside a scene, registration waits for AttachScene.
    mComponents.push_back(std::move(c));
    if (mScene) {
        mScene->Register(raw);
        raw->mRegistered = true;
        raw->OnAttached();
    }
}

// Parent, scene, stamp and the destroyed mark are left out, as they belong to the one node.
void Node::CopyBaseTo(Node& n) const {
    n.mName = mName;
    n.mTag = mTag;
    n.mActive = mActive;
    n.mPosition = mPosition;
    n.mRotation = mRotation;
    n.mScale = mScale;
    n.mSize = mSize;
    n.mColor = mColor;
}

NodePtr Node::CloneSelf() const {
    auto n = std::make_shared<Node>(mName);
    CopyBaseTo(*n);
    return n;
}

void Node::CloneInto(Node& copy, CloneMap& map) const {
    map.Add(this, &copy);
    for (auto& ch : mChildren) {
        if (ch->mDestroyed) continue;
        NodePtr c = ch->CloneSelf();
        ch->CloneInto(*c, map);
        // Linked directly instead of through AddChild: the copy is in no scene yet, so there is
        // nothing to register or redraw.
        c->mParent = &copy;
        copy.mChildren.push_back(c);
    }
}

void Node::CloneComponents(Node& copy, CloneMap& map) const {
    // Needs the finished map, since a field may point at a node anywhere in the subtree.
    RemapClone(copy, map);
    for (auto& comp : mComponents)
        if (auto cc = comp->Clone(map)) {
            cc->mNode = &copy;
            cc->Enabled = comp->Enabled;
            copy.mComponents.push_back(std::move(cc));
        }
    // j counts only live children, the ones that were copied: with A, a destroyed B, and C, the
    // copy of C sits at 1.
    for (size_t i = 0, j = 0; i < mChildren.size(); ++i) {
        if (mChildren[i]->mDestroyed) continue;
        if (j < copy.mChildren.size()) mChildren[i]->CloneComponents(*copy.mChildren[j++], map);
    }
}

NodePtr Node::Clone() const {
    NodePtr copy = CloneSelf();
    CloneMap map;
    CloneInto(*copy, map);
    CloneComponents(*copy, map);
    return copy;
}

} // namespace Engine
