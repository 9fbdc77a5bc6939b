#pragma once

#include "engine/core/Transform.h"
#include "engine/tween/TweenService.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

namespace Testing {

// A world with a tween service and an object under a moved parent, so world and local
// values differ. Frames of an eighth of a second keep tween times exact in binary.
// Public, so tables of cases can reach it.
class TweenFixture : public ::testing::Test {
public:
    static constexpr float STEP = 0.125f;

    TweenFixture()
        : tweens(Engine::TweenService::Install(test.World())),
          parent(test.World().CreateObject("Parent")),
          child(test.World().CreateObject("Child", &parent->GetTransform())) {
        parent->GetTransform().SetPosition({100, 0, 0});
    }

    void Frames(int count, float frameTime = STEP) { test.Frames(count, frameTime); }
    Engine::Transform& Child() { return child->GetTransform(); }
    bool LoggedError(const char* text) { return test.LogLines().Contains(Engine::LogLevel::Error, text); }

    TestWorld test;
    Engine::TweenService& tweens;
    Engine::Ref<Engine::SceneObject> parent;
    Engine::Ref<Engine::SceneObject> child;
};

}  // namespace Testing
