#pragma once

namespace Engine {
class Scene;
}

namespace Game {

// Creates every long-lived component of the game under the scene's root
// (each sets its static reference). The start-up itself runs on the first
// frame (GameManager::Start). Platform services must be installed first.
void Build(Engine::Scene& scene);

// The application is about to end (window closed): say goodbye to the server.
void OnApplicationQuit();

} // namespace Game
