#pragma once

#include "engine/content/ContentLibrary.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Vector3.h"
#include "engine/physics/PhysicsSystem.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <string>

namespace GameplayTesting {

// A shooting range on real physics with the game's own layers and tags (content/project.json),
// a tween service, frames of 1/60 s and one fixed step per frame. Content written to a
// temporary folder gives the pieces, so their configured fields are set by name as a scene
// sets them:
//   templates/Button.json - a target button: a 1 x 1 x 0.2 trigger, a particle effect that
//                           does not play by itself, two painted parts "Cap" and "Rim", Red
//                           (1, 0, 0) and Green (0, 1, 0).
//   templates/Arrow.json  - an arrow: a body without gravity and a trigger sphere of radius 0.1,
//                           which is the arrow's only collider.
//   materials/Paint.json  - the shared material of the parts, "_BaseColor" white.
// A test fails when a hook logged an error (hooks that throw are only logged).
class ArcheryRange : public ::testing::Test {
public:
    static constexpr float FRAME = 1.0f / 60.0f;
    static constexpr Engine::Color PAINT = Engine::Color::White();

    ArcheryRange();
    void TearDown() override;

    void Frames(int count, float frameTime = FRAME) { test.Frames(count, frameTime); }
    Engine::World& World() { return test.World(); }
    Engine::PhysicsSystem& Physics() { return Engine::PhysicsSystem::Of(World()); }

    // A button made from the template, before its first frame.
    Engine::Ref<Engine::SceneObject> Button(const std::string& name, const Engine::Vector3& position,
                                            Engine::Transform* parent = nullptr);
    // The level root that stuck arrows join; it needs the level manager of the fixture.
    Engine::Ref<Engine::SceneObject> LevelRoot();
    // A trigger box on the given layer and tag.
    Engine::Ref<Engine::SceneObject> Zone(const std::string& name, const Engine::Vector3& position,
                                          const Engine::Vector3& size, const std::string& layer = "Default",
                                          const std::string& tag = "Untagged", Engine::Transform* parent = nullptr);
    // An arrow made from the template at the position, flying with the velocity (no gravity).
    Engine::Ref<Engine::SceneObject> Arrow(const Engine::Vector3& position, const Engine::Vector3& velocity);
    // Writes a content file into the range's folder.
    void WriteContent(const std::string& path, const std::string& text) { folder.Write(path, text); }

    Testing::TemporaryFolder folder;
    Testing::TestWorld test;
    Engine::ContentLibrary library;
};

}  // namespace GameplayTesting
