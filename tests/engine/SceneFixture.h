#pragma once
#include "engine/Scene.h"
#include "engine/Widgets.h"

#include <gtest/gtest.h>

#include <memory>

// A fresh scene on a manual clock for every test.
class SceneTest : public ::testing::Test {
  protected:
    std::unique_ptr<Engine::Scene> mScene = std::make_unique<Engine::Scene>();
    Engine::Node* Root() { return mScene->Root(); }
    void Frame(float dt = 1.f / 60.f) { mScene->RunFrame(dt); }
    void Advance(double s, float step = 1.f / 60.f) { mScene->Advance(s, step); }
};
