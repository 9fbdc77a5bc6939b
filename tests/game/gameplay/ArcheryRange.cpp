/*
 * Builds the small world the gameplay tests run in. The constructor writes the game's project
 * settings, two templates and a material into a temporary folder and loads the project from there;
 * the factories then place buttons, trigger zones, arrows and a level root in that same world. The
 * files have to be written before LoadProject, and the project has to be loaded before a zone can
 * look up its layer by name.
 */
#include "ArcheryRange.h"

#include "engine/core/LogLevel.h"
#include "engine/core/LogSink.h"
#include "engine/core/ProjectSettings.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/tween/TweenService.h"
#include "game/gameplay/LevelBehaviour.h"
#include "game/level/LevelManager.h"

#include <fstream>
#include <sstream>

namespace GameplayTesting {

namespace {

// Copies the whole file through its stream buffer. If the file cannot be opened the result is an
// empty string, so nothing is reported at this point.
std::string ProjectOfTheGame() {
    std::ifstream file(std::string(ARCHERY_CONTENT_DIR) + "/project.json");
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// Part paths such as "Button/Cap" begin with the name of the template's root, so a change of that
// name has to be carried into them.
const char* const BUTTON = R"({"name": "Button", "layer": "Target", "components": [
    {"type": "BoxCollider", "isTrigger": true, "size": [1, 1, 0.2]},
    {"type": "ParticleSystem", "PlayOnAwake": false, "Looping": false, "Duration": 0.2, "StartLifetime": 0.2},
    {"type": "TargetButtonBehaviour", "effect": ".", "parts": ["Button/Cap", "Button/Rim"],
     "Red": [1, 0, 0, 1], "Green": [0, 1, 0, 1]}],
  "children": [
    {"name": "Cap", "components": [{"type": "MeshRenderer", "materials": ["materials/Paint.json"]}]},
    {"name": "Rim", "components": [{"type": "MeshRenderer", "materials": ["materials/Paint.json"]}]}]})";

const char* const ARROW = R"({"name": "Arrow", "layer": "Arrow", "components": [
    {"type": "RigidBody", "useGravity": false},
    {"type": "SphereCollider", "isTrigger": true, "radius": 0.1},
    {"type": "ArrowBehaviour", "layers": ["Default"], "colliders": [".:SphereCollider"]}]})";

const char* const PAINT_MATERIAL =
    R"({"type": "Material", "Shader": "Standard", "Colors": [{"Name": "_BaseColor", "Value": [1, 1, 1, 1]}]})";

}  // namespace

// Members are initialised in the order the class declares them: folder and test exist before
// library takes the path and the world, and they are destroyed after it.
ArcheryRange::ArcheryRange() : library(test.World(), folder.Path()) {
    folder.Write("project.json", ProjectOfTheGame());
    folder.Write("templates/Button.json", BUTTON);
    folder.Write("templates/Arrow.json", ARROW);
    folder.Write("materials/Paint.json", PAINT_MATERIAL);
    library.LoadProject();
    World().Time().SetFixedDeltaTime(FRAME);
    Engine::PhysicsSystem::Of(World());
    Engine::TweenService::Install(World());
}

// Runs after each test body. The expectation is not fatal, so every logged error is listed with
// its message, not just the first.
void ArcheryRange::TearDown() {
    for (const Engine::LogEntry& entry : test.LogLines().Entries)
        EXPECT_NE(entry.Level, Engine::LogLevel::Error) << entry.Message;
}

Engine::Ref<Engine::SceneObject> ArcheryRange::Button(const std::string& name, const Engine::Vector3& position,
                                                      Engine::Transform* parent) {
    Engine::Ref<Engine::SceneObject> button =
        World().Instantiate(*library.LoadTemplate("templates/Button.json").Get(), parent);
    button->SetName(name);
    button->GetTransform().SetPosition(position);
    return button;
}

Engine::Ref<Engine::SceneObject> ArcheryRange::LevelRoot() {
    // The manager is made only when there is none yet, so a second call adds another level object
    // but keeps the same manager.
    if (!LevelManager::Instance()) World().CreateObject("Managers")->AddComponent<LevelManager>();
    Engine::Ref<Engine::SceneObject> level = World().CreateObject("Level");
    level->AddComponent<LevelBehaviour>();
    return level;
}

Engine::Ref<Engine::SceneObject> ArcheryRange::Zone(const std::string& name, const Engine::Vector3& position,
                                                    const Engine::Vector3& size, const std::string& layer,
                                                    const std::string& tag, Engine::Transform* parent) {
    Engine::Ref<Engine::SceneObject> zone = World().CreateObject(name, parent);
    zone->GetTransform().SetPosition(position);
    // The layer is stored as an index, and through the project's collision matrix it decides what
    // the trigger meets: an arrow enters a zone on "Bot" but passes one on "Player".
    zone->SetLayer(World().Project().LayerIndex(layer));
    zone->SetTag(tag);
    Engine::Ref<Engine::BoxCollider> box = zone->AddComponent<Engine::BoxCollider>();
    box->SetSize(size);
    box->SetIsTrigger(true);
    return zone;
}

Engine::Ref<Engine::SceneObject> ArcheryRange::Arrow(const Engine::Vector3& position, const Engine::Vector3& velocity) {
    Engine::Ref<Engine::SceneObject> arrow = World().Instantiate(*library.LoadTemplate("templates/Arrow.json").Get(),
                                                                 position, Engine::Quaternion::Identity());
    // At {0, 0, 10} the arrow covers 10 / 60, about 0.17 units, in each frame.
    arrow->GetComponent<Engine::RigidBody>()->SetVelocity(velocity);
    return arrow;
}

}  // namespace GameplayTesting
