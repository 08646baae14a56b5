/*
 * Keeps one process-wide list of dismissible nodes and finds the one drawn on top by comparing
 * positions in the node tree. Registration order matters only between nodes of different trees,
 * where the earlier entry wins. Dead nodes are dropped when Add or Topmost runs, so owners need
 * not call Remove. Closing goes through the registered closer, or plain deactivation when there is
 * none.
 */
#include "core/Overlays.h"

#include <algorithm>
#include <vector>

namespace {

struct Entry {
    Engine::NodeWeak Node;
    // Used only to compare addresses; the weak Node tells whether the node is still alive.
    const Engine::Node* Key = nullptr;
    Overlays::Closer Close;
};

std::vector<Entry>& Entries() {
    static std::vector<Entry> sEntries;
    return sEntries;
}

void Prune() {
    std::erase_if(Entries(), [](const Entry& e) {
        auto n = e.Node.lock();
        return !n || n->IsDestroyed();
    });
}

// The path from the root down to n, root first, so two paths can be compared from the top; empty
// for null.
std::vector<const Engine::Node*> Chain(const Engine::Node* n) {
    std::vector<const Engine::Node*> chain;
    for (; n; n = n->Parent())
        chain.push_back(n);
    std::reverse(chain.begin(), chain.end());
    return chain;
}

} // namespace

void Overlays::Add(Engine::Node* node, Closer close) {
    if (!node) return;
    // Pruning first matters because a new node can get the address of a dead one and would
    // otherwise match its stale Key.
    Prune();
    for (auto& e : Entries())
        if (e.Key == node) {
            e.Close = std::move(close);
            return;
        }
    Entries().push_back({node->Weak(), node, std::move(close)});
}

void Overlays::Remove(const Engine::Node* node) {
    std::erase_if(Entries(), [node](const Entry& e) { return e.Key == node; });
}

bool Overlays::DrawnAfter(const Engine::Node* a, const Engine::Node* b) {
    const auto ca = Chain(a), cb = Chain(b);
    size_t i = 0;
    while (i < ca.size() && i < cb.size() && ca[i] == cb[i])
        ++i;
    if (i == ca.size()) return false; // a is b or one of its ancestors
    if (i == cb.size()) return true;  // a lies inside b: drawn over it
    if (i == 0) return false;         // different trees
    // The paths part here under a common parent: with paths root, A, x and root, B, y, the sibling
    // indexes of A and B decide and x and y play no part.
    return ca[i]->SiblingIndex() > cb[i]->SiblingIndex();
}

Engine::Node* Overlays::Topmost() {
    Prune();
    Engine::Node* top = nullptr;
    for (const auto& e : Entries()) {
        // Prune has just removed the expired entries, so the lock gives a node.
        auto n = e.Node.lock();
        if (!n->ActiveInHierarchy()) continue;
        if (!top || DrawnAfter(n.get(), top)) top = n.get();
    }
    return top;
}

bool Overlays::CloseTopmost() {
    Engine::Node* top = Topmost();
    if (!top) return false;
    for (const auto& e : Entries())
        if (e.Key == top) {
            // Copied: closing may register or remove entries.
            const Closer close = e.Close;
            if (close)
                close();
            else
                top->SetActive(false);
            // Returns at once, since the closer may have changed the list this loop walks.
            return true;
        }
    return false;
}

void Overlays::CloseAll() {
    // Bounded: a closer that leaves its node showing must not loop for ever.
    for (size_t guard = Entries().size() + 1; guard > 0; --guard) {
        Engine::Node* top = Topmost();
        if (!top) return;
        CloseTopmost();
        // Forces down a node whose closer left it active, so that the next pass finds a different
        // one.
        if (top->ActiveInHierarchy()) top->SetActive(false);
    }
}
