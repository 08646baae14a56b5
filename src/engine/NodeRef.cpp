/*
 * Ties a handle to its node's lifetime without owning the node.
 */
#include "engine/NodeRef.h"

namespace Engine {

NodeRef::NodeRef(Node* node) : mNode(node) {
    if (node) mLife = node->Weak();
}

void NodeRef::Reset() {
    mNode = nullptr;
    mLife.reset();
}

} // namespace Engine
