#pragma once
#include "engine/Node.h"

namespace Engine {

// A handle to a node that can die: made from a Node*, it gives the node back
// only while the node lives. A node is dead from the moment it is destroyed
// (by itself, with its parent or by tag, before the frame's safe point detaches
// it) and once its memory is gone (scene teardown, a dropped copy). Moving the
// node to another parent keeps it alive. Every answer is O(1) and looks at no
// other node; keeping a handle never keeps the node alive.
//
//   NodeRef card = scene.Instantiate(templ, parent);
//   ...
//   if (Node* n = card.Get()) n->SetActive(false);
class NodeRef {
  public:
    NodeRef() = default;
    // Implicit, so a kept Node* field can become a NodeRef and keep its assignments.
    NodeRef(Node* node);
    NodeRef& operator=(Node* node) { return *this = NodeRef(node); }

    bool Alive() const { return mNode && !mLife.expired() && !mNode->IsDestroyed(); }
    // The node while it lives, else null.
    Node* Get() const { return Alive() ? mNode : nullptr; }
    explicit operator bool() const { return Alive(); }
    void Reset();

    // The node this handle was made from, alive or not: for comparisons and
    // lookups only, never to be dereferenced.
    const Node* Key() const { return mNode; }

  private:
    Node* mNode = nullptr;
    // Tells whether the node's memory is still there; a node that no shared
    // pointer owns (never put in a tree) gives an empty one and counts as dead.
    NodeWeak mLife;
};

} // namespace Engine
