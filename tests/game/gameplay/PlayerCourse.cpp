/*
 * Builds the JSON scene of an archer on the runner track and gives tests handles to its parts. The
 * constructor writes the template files that the scene refers to. LoadCourse then joins player,
 * finish point, canvas and input manager into one text for RunnerTrack::Load. The accessors look
 * their objects up by name or through the input manager at the time of the call, so a course has
 * to be loaded first. Press, Drag and Release raise the input panel's events directly, with no
 * pointer or touch involved.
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

namespace RunnerTesting {

namespace {

// The index becomes part of the name, so RaceMark(1) gives "Mark1", the name PlayerMark searches
// for. Renaming the marks here breaks that lookup.
std::string RaceMark(int index) {
    return R"({"name": "Mark)" + std::to_string(index) + R"(", "components": [
        {"type": "RectTransform", "sizeDelta": [20, 20]}, {"type": "Image"},
        {"type": "RaceIndicatorBehaviour", "MarkImage": ".", "MarkRect": "."}]})";
}

// Started before the level manager, so the race marks are set up when the player registers.
const std::string CANVAS = R"({"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
    {"name": "Input", "components": [
       {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
       {"type": "InputPanel", "StartOpened": true}]},
    {"name": "Progress", "components": [
       {"type": "RectTransform", "anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1], "sizeDelta": [0, 300]},
       {"type": "LevelProgressPanel", "progressSliderType": "Race", "raceProgressSlider": "Canvas/Progress/Race",
        "currentLevelIndicator": "Canvas/Progress/Current", "nextLevelIndicator": "Canvas/Progress/Next"}],
     "children": [
       {"name": "Current", "components": [{"type": "RectTransform"}, {"type": "Text"}]},
       {"name": "Next", "components": [{"type": "RectTransform"}, {"type": "Text"}]},
       {"name": "Race", "components": [
          {"type": "RectTransform"},
          {"type": "RaceProgressSlider", "indicatorTemplate": "templates/RaceMark.json",
           "indicatorsParent": "Canvas/Progress/Race/Track", "finishLine": "Canvas/Progress/Race/Finish"}],
        "children": [
          {"name": "Track", "components": [{"type": "RectTransform", "sizeDelta": [600, 40]}],
           "children": [)" + RaceMark(0) + ", " + RaceMark(1) + R"(]},
          {"name": "Finish", "active": false}]}]}]})";

}  // namespace

PlayerCourse::PlayerCourse() {
    folder.Write("templates/Arrow.json", R"({"name": "Arrow", "transform": {"rotation": [10, 0, 0]}, "components": [
        {"type": "RigidBody", "useGravity": false}, {"type": "BoxCollider", "isTrigger": true, "size": [0.1, 0.1, 1]},
        {"type": "ArrowBehaviour", "colliders": ["."]}]})");
    folder.Write("templates/Aim.json", R"({"name": "Aim"})");
    folder.Write("templates/PathPoint.json", R"({"name": "PathPoint"})");
    folder.Write("templates/RaceMark.json", R"({"name": "RaceMark", "active": false, "components": [
        {"type": "RectTransform", "sizeDelta": [20, 20]}, {"type": "Image"},
        {"type": "RaceIndicatorBehaviour", "MarkImage": ".", "MarkRect": "."}]})");
    // Set here so that the size is already in place when LoadCourse brings in the canvas.
    Engine::UiSystem::Of(test.World()).SetScreenSize({1080, 1920});
}

// playerFields lands just before the closing brace of the PlayerBehaviour component, which is why
// it must begin with a comma. The extra children follow the same rule inside RunnerObject.
void PlayerCourse::LoadCourse(const std::string& objects, const std::string& playerFields) {
    const std::string player = RunnerObject("Player", 0.0f, R"(, {"type": "PlayerBehaviour",
        "arrowTemplate": "templates/Arrow.json", "aimTemplate": "templates/Aim.json", "pathPoint": "templates/PathPoint.json",
        "spawnPoint": "Player/Spawn", "target": "Player/Target", "mask": ["Default"],
        "pupet": "Player/Model", "movePlayerBehaviour": ".", "finishPos": "FinishPoint")" + playerFields + "}",
                                            "", R"(, {"name": "Spawn", "transform": {"position": [0, 1.5, 0]}},
        {"name": "Target", "transform": {"position": [0, 1.5, 12]}})");
    const std::string finish =
        R"({"name": "FinishPoint", "transform": {"position": [0, 1, )" + std::to_string(FINISH_Z) + "]}}";
    // The comma before objects is added only when there are some, since a trailing comma would
    // make the JSON array invalid. Canvas and input manager go in as leading objects, which puts
    // them ahead of the level manager.
    Load(finish + ", " + player + (objects.empty() ? "" : ", " + objects),
         CANVAS + R"(, {"name": "Controls", "components": [{"type": "InputManager"}]})");
}

PlayerBehaviour& PlayerCourse::Player() { return *Root("Player").GetComponent<PlayerBehaviour>().Get(); }

Engine::Transform& PlayerCourse::Target() { return *Root("Player").GetTransform().Find("Target"); }

// Returned by value, so the result does not follow the runner afterwards. Before it moves, the
// height is 1 for the body plus 1.5 for the child, giving 2.5.
Engine::Vector3 PlayerCourse::SpawnPosition() { return Root("Player").GetTransform().Find("Spawn")->Position(); }

// Asks the manager for its panel instead of searching the canvas, so input is raised on the panel
// the manager hands out.
InputPanel& PlayerCourse::Input() { return *InputManager::Instance()->InputPanel().Get(); }

RaceProgressSlider& PlayerCourse::Race() {
    return *Root("Canvas").GetTransform().Find("Progress/Race")->GetSceneObject().GetComponent<RaceProgressSlider>().Get();
}

RaceIndicatorBehaviour& PlayerCourse::PlayerMark() {
    return *Root("Canvas").GetTransform().Find("Progress/Race/Track/Mark1")->GetSceneObject()
                .GetComponent<RaceIndicatorBehaviour>()
                .Get();
}

// Press and Release report the same point however far Drag went, so the movement reaches listeners
// only as the deltas of OnInputMove.
void PlayerCourse::Press() { Input().OnInputStart.Raise({5.4f, 5.0f}); }

void PlayerCourse::Drag(Engine::Vector2 delta) { Input().OnInputMove.Raise(delta); }

void PlayerCourse::Release() { Input().OnInputEnd.Raise({5.4f, 5.0f}); }

// Looks at scene roots alone, so an arrow parented to another object would not be listed. The
// order is that of the roots, and TryGet filters out those without the component.
std::vector<ArrowBehaviour*> PlayerCourse::Arrows() {
    std::vector<ArrowBehaviour*> arrows;
    for (Engine::Scene* scene : test.World().LoadedScenes())
        for (Engine::SceneObject* root : scene->Roots())
            if (ArrowBehaviour* arrow = root->GetComponent<ArrowBehaviour>().TryGet()) arrows.push_back(arrow);
    return arrows;
}

// Centred at height 1 like a runner's body, the box covers 0.5 to 1.5 in y, and for z = 20 it
// reaches from 19.5 to 20.5.
std::string PlayerCourse::BallObject(const std::string& name, float z) {
    return R"({"name": ")" + name + R"(", "tag": "BigBall", "transform": {"position": [0, 1, )" + std::to_string(z) +
           R"(]}, "components": [{"type": "BoxCollider"}]})";
}

}  // namespace RunnerTesting
