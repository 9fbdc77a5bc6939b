/*
 * Writes a project file and a scene as text into a temporary folder, loads both through the
 * content library and runs one frame, so tests work on objects made from content. The project is
 * loaded in the constructor, before a scene can use its layer and tag names. The text builders
 * produce root objects for Load, and the lookups then find them by the same names. At the end,
 * each logged error becomes a test failure.
 */
#include "RunnerTrack.h"

#include "engine/animation/Animator.h"
#include "engine/animation/FullBodyIK.h"
#include "engine/core/CaptureLogSink.h"
#include "engine/core/LogLevel.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/RigidBody.h"
#include "engine/tween/TweenService.h"
#include "game/gameplay/MovePlayerBehaviour.h"
#include "game/level/LevelManager.h"

#include <stdexcept>

namespace RunnerTesting {

namespace {

// A layer's number is its place in this list, so the empty names hold slots open: "HitZone" is
// number 8 because eight entries stand before it. The fixed step equals FRAME, 1/60 as a float,
// which gives one physics step per frame.
constexpr const char* PROJECT = R"({
  "layers": ["Default", "TransparentFX", "Ignore Raycast", "", "Water", "UI", "", "",
             "HitZone", "PushBack", "StopZone", "ShotZone", "Finish", "FinishBot", "Bot"],
  "tags": ["Untagged", "BigBall", "FastZone", "SlowZone", "Glass", "Door", "Bot"],
  "fixedTimestep": 0.016666668})";

std::string Number(float value) { return std::to_string(value); }

}  // namespace

// The library is built from the world and the folder, so the header must go on declaring it after
// both.
RunnerTrack::RunnerTrack() : library(test.World(), folder.Path()) {
    folder.Write("project.json", PROJECT);
    library.LoadProject();
    Engine::PhysicsSystem::Of(test.World());
    Engine::TweenService::Install(test.World());
}

// ADD_FAILURE does not stop the loop, so every logged error is reported. A derived fixture with
// its own TearDown has to call this one to keep the check.
void RunnerTrack::TearDown() {
    for (const Engine::LogEntry& entry : test.LogLines().Entries)
        if (entry.Level == Engine::LogLevel::Error) ADD_FAILURE() << "error logged: " << entry.Message;
}

// The objects text must hold at least one object, since a comma always stands before it. The track
// box is 1 high around y = -0.5, which puts its top at 0, and 400 long around z = 180, so it runs
// from -20 to 380.
void RunnerTrack::Load(const std::string& objects, const std::string& leadingObjects) {
    folder.Write("scenes/Track.json", R"({"objects": [)" + leadingObjects + (leadingObjects.empty() ? "" : ", ") + R"(
      {"name": "Managers", "components": [{"type": "LevelManager"}]},
      {"name": "Track", "transform": {"position": [0, -0.5, 180]},
       "components": [{"type": "BoxCollider", "size": [20, 1, 400]}]}, )" +
                                          objects + "]}");
    library.LoadScene("scenes/Track.json");
    Frames(1);
}

// The name also begins the paths to "Model" and "Bow", so renaming either child means changing
// these paths and RunnerNamed as well.
std::string RunnerTrack::RunnerObject(const std::string& name, float z, const std::string& moreComponents,
                                      const std::string& moreMoveFields, const std::string& moreChildren) {
    return R"({"name": ")" + name + R"(", "transform": {"position": [0, 1, )" + Number(z) + R"(]},
      "components": [
        {"type": "RigidBody", "freezeRotation": true}, {"type": "CapsuleCollider"},
        {"type": "MovePlayerBehaviour", "animator": ")" +
           name + R"(/Model", "fullBodyBipet": ")" + name + R"(/Model", "stuff": ")" + name + R"(/Bow")" +
           moreMoveFields + "}" + moreComponents + R"(],
      "children": [{"name": "Model", "components": [{"type": "Animator"}, {"type": "FullBodyIK"},
                                                    {"type": "RagdollController"}]},
                   {"name": "Bow"})" +
           moreChildren + "]}";
}

// The box is placed by its centre, hence the half depth: z = 10 with a depth of 4 gives a centre
// at 12 and covers 10 to 14.
std::string RunnerTrack::ZoneObject(const std::string& name, const std::string& layer, float z, float depth,
                                    const std::string& tag) {
    return R"({"name": ")" + name + R"(", "layer": ")" + layer + R"(", "tag": ")" + tag +
           R"(", "transform": {"position": [0, 1, )" + Number(z + depth / 2.0f) + R"(]},
      "components": [{"type": "BoxCollider", "isTrigger": true, "size": [20, 2, )" +
           Number(depth) + "]}]}";
}

// Returns the first match across the loaded scenes and throws on none, so a misspelt name ends the
// test with a clear message.
Engine::SceneObject& RunnerTrack::Root(const std::string& name) {
    for (Engine::Scene* scene : test.World().LoadedScenes())
        for (Engine::SceneObject* root : scene->Roots())
            if (root->GetName() == name) return *root;
    throw std::invalid_argument("no root object " + name);
}

Runner RunnerTrack::RunnerNamed(const std::string& name) {
    Runner runner;
    runner.Object = &Root(name);
    runner.Move = runner.Object->GetComponent<MovePlayerBehaviour>().Get();
    runner.Body = runner.Object->GetComponent<Engine::RigidBody>().Get();
    Engine::SceneObject& model = runner.Object->GetTransform().Find("Model")->GetSceneObject();
    runner.Model = model.GetComponent<Engine::Animator>().Get();
    runner.Ik = model.GetComponent<Engine::FullBodyIK>().Get();
    runner.Stuff = &runner.Object->GetTransform().Find("Bow")->GetSceneObject();
    return runner;
}

LevelManager& RunnerTrack::Levels() { return *LevelManager::Instance().Get(); }

}  // namespace RunnerTesting
