#pragma once

#include "engine/content/ContentLibrary.h"
#include "engine/core/Ref.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <string>

namespace Engine {
class Animator;
class FullBodyIK;
class RigidBody;
class SceneObject;
}  // namespace Engine

class LevelManager;
class MovePlayerBehaviour;

namespace RunnerTesting {

// The parts of a runner loaded from RunnerTrack::RunnerObject.
struct Runner {
    Engine::SceneObject* Object = nullptr;
    MovePlayerBehaviour* Move = nullptr;
    Engine::RigidBody* Body = nullptr;
    Engine::Animator* Model = nullptr;
    Engine::FullBodyIK* Ik = nullptr;
    Engine::SceneObject* Stuff = nullptr;
};

// A real world with physics and tweens at 60 frames a second and one fixed step per frame,
// loaded from content text: the game's layers and tags, a level manager, and a solid box track
// along +Z whose top is at y = 0, with the test's objects beside them. A test passes only
// without errors logged (hooks that throw are only logged).
class RunnerTrack : public ::testing::Test {
public:
    static constexpr float FRAME = 1.0f / 60.0f;

protected:
    RunnerTrack();
    void TearDown() override;

    // Loads the scene with these root objects (JSON objects joined by commas), the leading ones
    // before the level manager, and runs one frame, after which everything has started and the
    // level waits for StartLevel. First-frame hooks run in that order.
    void Load(const std::string& objects, const std::string& leadingObjects = "");
    // A capsule runner 2 high standing on the track at z, with a model "Model"
    // (animator, IK and ragdoll) and equipment "Bow". More components for its object, more fields
    // of its MovePlayerBehaviour and more children may follow, each text starting with a comma.
    static std::string RunnerObject(const std::string& name, float z, const std::string& moreComponents = "",
                                    const std::string& moreMoveFields = "", const std::string& moreChildren = "");
    // A trigger box across the track on the layer, `depth` long from z on.
    static std::string ZoneObject(const std::string& name, const std::string& layer, float z, float depth = 1.0f,
                                  const std::string& tag = "Untagged");

    Engine::SceneObject& Root(const std::string& name);
    Runner RunnerNamed(const std::string& name);
    LevelManager& Levels();

    void Frames(int count) { test.Frames(count, FRAME); }
    // Steps frames until the condition holds, at most `limit` of them; false if it never did.
    template <class Condition>
    bool FramesUntil(Condition condition, int limit = 600) {
        for (int i = 0; i < limit && !condition(); ++i) Frames(1);
        return condition();
    }

    Testing::TemporaryFolder folder;
    Testing::TestWorld test;
    Engine::ContentLibrary library;
};

}  // namespace RunnerTesting
