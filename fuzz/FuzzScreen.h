#pragma once

namespace Engine {
class Node;
}

namespace Fuzz {

// Draws the game's scene as the headless client does, text included: SDL's
// software renderer into a 640x360 surface in memory, with SDL_ttf. The
// surface, the fonts and their caches live for the whole run (one per
// process); each input gets a renderer of its own, so nothing of one input's
// nodes outlives it.
class Screen {
  public:
    static void Draw(const Engine::Node& root);
    // Lets go of the renderer that knows the nodes of the input that ends.
    static void Forget();
};

} // namespace Fuzz
