/*
 * Turns a node in whole steps counted from a start time, so the angle follows the clock and late
 * frames add no drift.
 */
#include "seat/SpinSteps.h"
#include "engine/Scene.h"

#include <cmath>

void SpinSteps::Restart() {
    mStart = Engine::Now();
    mFrom = GetNode() ? GetNode()->Rotation() : 0.f;
    // Step 0 is the present angle, so Update first turns the node at step 1.
    mShown = 0;
}

long long SpinSteps::Step() const {
    return static_cast<long long>(std::floor((Engine::Now() - mStart) * StepsPerSecond));
}

void SpinSteps::Update() {
    if (!GetNode() || TurnSeconds <= 0 || StepsPerSecond <= 0) return;
    const long long step = Step();
    if (step == mShown) return;
    mShown = step;
    const double perTurn = static_cast<double>(TurnSeconds) * StepsPerSecond;
    // With the defaults a turn has 8 * 30 = 240 steps: step 60 gives 90 degrees and step 240 wraps
    // to 0.
    const double turned = std::fmod(static_cast<double>(step), perTurn) / perTurn * 360.0;
    GetNode()->SetRotation(mFrom + Direction * static_cast<float>(turned));
}

double SpinSteps::NextDue() const {
    if (TurnSeconds <= 0 || StepsPerSecond <= 0) return Component::NextDue();
    return mStart + static_cast<double>(Step() + 1) / StepsPerSecond;
}

std::unique_ptr<Engine::Component> SpinSteps::Clone(const Engine::CloneMap&) const {
    auto c = std::make_unique<SpinSteps>();
    c->TurnSeconds = TurnSeconds;
    c->StepsPerSecond = StepsPerSecond;
    c->Direction = Direction;
    return c;
}
