#pragma once

#include "engine/core/Quaternion.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/Vector3.h"
#include "engine/core/World.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <string>

namespace Testing {

// A blocky character: a root object, a "Model" child and part children under the model, each
// part placed apart from the others with a rest rotation of its own.
class CharacterFixture : public ::testing::Test {
protected:
    CharacterFixture() { world().Time().SetFixedDeltaTime(TestWorld::FRAME_TIME); }

    Engine::World& world() { return test.World(); }

    Engine::Ref<Engine::SceneObject> Character(std::initializer_list<const char*> parts = {"Body", "Head", "ArmL",
                                                                                           "ArmR", "LegL", "LegR"}) {
        root = world().CreateObject("Runner");
        model = world().CreateObject("Model", &root->GetTransform());
        float x = -1.5f;
        for (const char* name : parts) {
            Engine::Ref<Engine::SceneObject> part = world().CreateObject(name, &model->GetTransform());
            part->GetTransform().SetLocalPosition({x, 1.0f, 0.0f});
            part->GetTransform().SetLocalRotation(Engine::Quaternion::Euler(0, 20.0f * x, 0));
            x += 0.6f;
        }
        return model;
    }
    Engine::Transform& Part(const std::string& name) { return *model->GetTransform().Find(name); }

    // The part's rotation on top of its rest rotation, as Euler degrees in (-180, 180].
    static Engine::Vector3 PoseAngles(const Engine::Transform& part, const Engine::Quaternion& rest) {
        Engine::Vector3 angles = (Engine::Quaternion::Inverse(rest) * part.LocalRotation()).EulerAngles();
        for (float* a : {&angles.x, &angles.y, &angles.z})
            if (*a > 180.0f) *a -= 360.0f;
        return angles;
    }
    void Frames(int count) { test.Frames(count); }

    TestWorld test;
    Engine::Ref<Engine::SceneObject> root;
    Engine::Ref<Engine::SceneObject> model;
};

}  // namespace Testing
