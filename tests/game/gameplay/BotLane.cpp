/*
 * Builds a lane in which one bot runs and shoots, with a track, a finish, an aim point, two aiming
 * zones, a level manager and a progress canvas. The constructor writes the templates; Load then
 * writes the scene that refers to them, loads it and runs one frame. The accessors look objects up
 * in the loaded scenes, so Load has to come before them.
 */
#include "BotLane.h"

#include "engine/animation/RagdollController.h"
#include "engine/core/ProjectSettings.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/ui/UiSystem.h"
#include "game/gameplay/AimingBehaviour.h"
#include "game/gameplay/EnemyBehaviour.h"
#include "game/gameplay/MovePlayerBehaviour.h"
#include "game/level/LevelManager.h"
#include "game/ui/RaceProgressSlider.h"
#include "support/ProgressCanvas.h"

#include <stdexcept>

namespace GameplayTesting {

namespace {

// Builds on the range's arrow template and states only a name and a layer, so the body, the
// collider and the ArrowBehaviour that the bot's arrowTemplate asks for come from there.
const char* const BOT_ARROW = R"({"template": "templates/Arrow.json", "name": "BotArrow", "layer": "Arrow"})";

// The position is pasted in as JSON text, so it has to be a complete array such as "[0, 2, 10]".
std::string AimingZone(const char* name, bool active, const char* position) {
    return std::string(R"({"name": ")") + name + R"(", "layer": "Aim", "active": )" + (active ? "true" : "false") +
           R"(, "transform": {"position": )" + position + R"(},
      "components": [{"type": "RigidBody", "isKinematic": true, "useGravity": false},
                     {"type": "BoxCollider", "isTrigger": true, "size": [4, 4, 4]}, {"type": "AimingZoneBehaviour"}]})";
}

}  // namespace

BotLane::BotLane() {
    World().Time().SetFixedDeltaTime(FRAME);
    Engine::UiSystem::Of(World()).SetScreenSize({1080, 1920});
    WriteContent("templates/BotArrow.json", BOT_ARROW);
    WriteContent(Testing::ProgressCanvas::RACE_MARK_TEMPLATE, Testing::ProgressCanvas::RaceMarkTemplate());
}

// The text of moreObjects goes between the canvas and the end of the object list, so it must bring
// whole JSON objects together with the commas that separate them.
void BotLane::Load(const std::string& moreObjects) {
    // The track is 1 high and centred at y = -0.5, so its top is at 0; it reaches from z = -60 to
    // 140, beyond the finish at 100. The zones are 4 wide and lie 6 apart in x, so they do not
    // overlap, and only OtherZone starts active.
    WriteContent("scenes/Lane.json", std::string(R"({"objects": [
      {"name": "Managers", "components": [{"type": "LevelManager"}]},
      {"name": "Track", "transform": {"position": [0, -0.5, 40]},
       "components": [{"type": "BoxCollider", "size": [40, 1, 200]}]},
      {"name": "Finish", "transform": {"position": [0, 1, 100]}},
      {"name": "Aim", "transform": {"position": [0, 3, 12]}},
      {"name": "Bot", "layer": "Bot", "transform": {"position": [0, 1, 0]}, "components": [
         {"type": "RigidBody", "freezeRotation": true}, {"type": "CapsuleCollider"},
         {"type": "MovePlayerBehaviour", "animator": "Bot/Model", "fullBodyBipet": "Bot/Model", "stuff": "Bot/Bow"},
         {"type": "AimingBehaviour", "target": "Aim", "ownZone": "Bot/OwnZone", "otherZone": "Bot/OtherZone"},
         {"type": "EnemyBehaviour", "arrowTemplate": "templates/BotArrow.json:ArrowBehaviour", "spawnPoint": "Bot/Spawn",
          "target": "Aim", "movePlayerBehaviour": ".", "pupet": "Bot/Model", "aimingBehaviour": ".",
          "finishPos": "Finish"}],
       "children": [
         {"name": "Model", "components": [{"type": "Animator"}, {"type": "FullBodyIK"}, {"type": "RagdollController"}]},
         {"name": "Bow"},
         {"name": "Spawn", "transform": {"position": [0, 2, 1]}},
         )") + AimingZone("OwnZone", false, "[-6, 2, 10]") +
                                         ",\n" + AimingZone("OtherZone", true, "[0, 2, 10]") + R"(]},)" +
                                         Testing::ProgressCanvas{.PlacedRaceMarks = 0}.Text() + moreObjects + "]}");
    library.LoadScene("scenes/Lane.json");
    Frames(1);
}

// The first root with the name wins, so added objects should not reuse a name of the lane. A
// missing name throws, which lets callers use the result without a check.
Engine::SceneObject& BotLane::Root(const std::string& name) {
    for (Engine::Scene* scene : test.World().LoadedScenes())
        for (Engine::SceneObject* root : scene->Roots())
            if (root->GetName() == name) return *root;
    throw std::invalid_argument("no root object " + name);
}

Engine::SceneObject& BotLane::BotPart(const std::string& path) {
    // The search starts below the bot, so the path is "Model" here where the scene text writes
    // "Bot/Model".
    Engine::Transform* part = Root("Bot").GetTransform().Find(path);
    if (!part) throw std::invalid_argument("no object Bot/" + path);
    return part->GetSceneObject();
}

// This and the getters below search by name on each call, so a test that counts allocations should
// fetch its reference before it starts counting.
EnemyBehaviour& BotLane::Bot() { return *Root("Bot").GetComponent<EnemyBehaviour>(); }
MovePlayerBehaviour& BotLane::Runner() { return *Root("Bot").GetComponent<MovePlayerBehaviour>(); }
AimingBehaviour& BotLane::Aiming() { return *Root("Bot").GetComponent<AimingBehaviour>(); }
Engine::RagdollController& BotLane::Pupet() { return *BotPart("Model").GetComponent<Engine::RagdollController>(); }
Engine::Transform& BotLane::Aim() { return Root("Aim").GetTransform(); }
RaceProgressSlider& BotLane::Race() {
    return *Root("Canvas").GetTransform().Find("Progress/Race")->GetSceneObject().GetComponent<RaceProgressSlider>();
}
// Comes from the manager's static instance, not from a search by name; the "Managers" object of
// the lane provides it.
LevelManager& BotLane::Levels() { return *LevelManager::Instance().Get(); }

}  // namespace GameplayTesting
