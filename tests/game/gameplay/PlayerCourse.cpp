/*
 * Builds a playable course as JSON text, loads it through the runner track's library and hands
 * tests the live objects. The constructor writes the templates into the temporary folder,
 * LoadCourse then writes a scene that names them by path, and after that the accessors work. Each
 * accessor looks its object up afresh and dereferences the result without a check, so it needs a
 * loaded course. Input is simulated by raising the panel's events directly.
 */
#include "PlayerCourse.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/UiSystem.h"
#include "game/gameplay/ArrowBehaviour.h"
#include "game/gameplay/PlayerBehaviour.h"
#include "game/ui/InputManager.h"
#include "game/ui/InputPanel.h"
#include "game/ui/RaceIndicatorBehaviour.h"
#include "game/ui/RaceProgressSlider.h"
#include "support/ProgressCanvas.h"

namespace RunnerTesting {

PlayerCourse::PlayerCourse() {
    folder.Write("templates/Arrow.json", R"({"name": "Arrow", "transform": {"rotation": [10, 0, 0]}, "components": [
        {"type": "RigidBody", "useGravity": false}, {"type": "BoxCollider", "isTrigger": true, "size": [0.1, 0.1, 1]},
        {"type": "ArrowBehaviour", "colliders": ["."]}]})");
    folder.Write("templates/Aim.json", R"({"name": "Aim"})");
    folder.Write("templates/PathPoint.json", R"({"name": "PathPoint"})");
    folder.Write(Testing::ProgressCanvas::RACE_MARK_TEMPLATE, Testing::ProgressCanvas::RaceMarkTemplate());
    Engine::UiSystem::Of(test.World()).SetScreenSize({1080, 1920});
}

// playerFields is spliced in just before the closing brace of the PlayerBehaviour, which is why it
// has to start with a comma.
void PlayerCourse::LoadCourse(const std::string& objects, const std::string& playerFields) {
    const std::string player = RunnerObject("Player", 0.0f,
                                            R"(, {"type": "PlayerBehaviour",
        "arrowTemplate": "templates/Arrow.json", "aimTemplate": "templates/Aim.json",
        "pathPoint": "templates/PathPoint.json",
        "spawnPoint": "Player/Spawn", "target": "Player/Target", "mask": ["Default"],
        "pupet": "Player/Model", "movePlayerBehaviour": ".", "finishPos": "FinishPoint")" +
                                                playerFields + "}",
                                            "", R"(, {"name": "Spawn", "transform": {"position": [0, 1.5, 0]}},
        {"name": "Target", "transform": {"position": [0, 1.5, 12]}})");
    const std::string finish =
        R"({"name": "FinishPoint", "transform": {"position": [0, 1, )" + std::to_string(FINISH_Z) + "]}}";
    // The canvas and the input manager go in as leading objects, so their first-frame hooks run
    // before those of the level manager and the player. The comma before the extra objects is
    // added only when there are some, because a trailing comma would break the JSON list.
    Load(finish + ", " + player + (objects.empty() ? "" : ", " + objects),
         Testing::ProgressCanvas{.InputPanel = true}.Text() +
             R"(, {"name": "Controls", "components": [{"type": "InputManager"}]})");
}

PlayerBehaviour& PlayerCourse::Player() { return *Root("Player").GetComponent<PlayerBehaviour>().Get(); }

Engine::Transform& PlayerCourse::Target() { return *Root("Player").GetTransform().Find("Target"); }

Engine::Vector3 PlayerCourse::SpawnPosition() { return Root("Player").GetTransform().Find("Spawn")->Position(); }

// Goes through the InputManager instance and not through a name, so this is the panel the manager
// itself holds.
InputPanel& PlayerCourse::Input() { return *InputManager::Instance()->InputPanel().Get(); }

RaceProgressSlider& PlayerCourse::Race() {
    Engine::SceneObject& race = Root("Canvas").GetTransform().Find("Progress/Race")->GetSceneObject();
    return *race.GetComponent<RaceProgressSlider>().Get();
}

RaceIndicatorBehaviour& PlayerCourse::PlayerMark() {
    return *Root("Canvas")
                .GetTransform()
                .Find("Progress/Race/Track/Mark1")
                ->GetSceneObject()
                .GetComponent<RaceIndicatorBehaviour>()
                .Get();
}

void PlayerCourse::Press() { Input().OnInputStart.Raise({5.4f, 5.0f}); }

void PlayerCourse::Drag(Engine::Vector2 delta) { Input().OnInputMove.Raise(delta); }

// Ends at the point where Press began, whatever was dragged in between, since Drag passes on only
// a delta.
void PlayerCourse::Release() { Input().OnInputEnd.Raise({5.4f, 5.0f}); }

// Looks at scene roots only, so an arrow parented under another object is not listed, and neither
// is an inactive one. The order is that of the scenes and their roots.
std::vector<ArrowBehaviour*> PlayerCourse::Arrows() {
    std::vector<ArrowBehaviour*> arrows;
    for (Engine::Scene* scene : test.World().LoadedScenes())
        for (Engine::SceneObject* root : scene->Roots())
            if (ArrowBehaviour* arrow = root->GetComponent<ArrowBehaviour>().TryGet();
                arrow && root->ActiveInHierarchy())
                arrows.push_back(arrow);
    return arrows;
}

// The name is pasted into the JSON without escaping, so it must hold no quotes or backslashes.
std::string PlayerCourse::BallObject(const std::string& name, float z) {
    return R"({"name": ")" + name + R"(", "tag": "BigBall", "transform": {"position": [0, 1, )" + std::to_string(z) +
           R"(]}, "components": [{"type": "BoxCollider"}]})";
}

}  // namespace RunnerTesting
