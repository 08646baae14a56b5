#pragma once
#include "engine/Node.h"

#include <memory>

// Turns its node a full turn every `TurnSeconds`, at a steady speed, in
// `StepsPerSecond` steps: soft rays behind a win look as smooth at thirty
// steps a second as at every frame, and between the steps their place is
// not drawn again.
class SpinSteps : public Engine::Component {
  public:
    float TurnSeconds = 8;
    float StepsPerSecond = 30;
    // The way it turns: -1 clockwise on the screen, 1 the other way.
    float Direction = -1;
    // Starts the turn from the node's present angle now.
    void Restart();
    void Start() override { Restart(); }
    void Update() override;
    double NextDue() const override;
    std::unique_ptr<Engine::Component> Clone(const Engine::CloneMap& map) const override;

  private:
    long long Step() const;
    double mStart = 0;
    float mFrom = 0;
    long long mShown = -1;
};
