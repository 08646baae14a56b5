#pragma once
#include "engine/Node.h"

#include <functional>

// Everything the player can dismiss: dialogs, pads, palettes, notices and the
// lobby panels. Each registers the node that shows it and how it closes; the
// desktop's Escape closes the topmost one that is showing before it counts as
// the Back key.
class Overlays {
  public:
    using Closer = std::function<void()>;

    // Registers `node` (or replaces its closer). The entry goes when the node does.
    static void Add(Engine::Node* node, Closer close);
    static void Remove(const Engine::Node* node);
    // The topmost registered node that is active in the hierarchy, or null.
    static Engine::Node* Topmost();
    // Closes the topmost one; false when none is showing.
    static bool CloseTopmost();
    // Closes every one that is showing, topmost first.
    static void CloseAll();
    // True when `a` is drawn after (above) `b`: later in the scene's depth-first order.
    static bool DrawnAfter(const Engine::Node* a, const Engine::Node* b);
};
