#pragma once

namespace Engine {
class Scene;
}

namespace Game {

// Creates every long-lived component of the game under the scene's root
// (each sets its static reference), then runs the start-up.
void Build(Engine::Scene& scene);

} // namespace Game
