#pragma once

#include <filesystem>
#include <fstream>
#include <string>

// A content folder with a small scene played the way the game is: a start panel whose button
// starts the level, a level generated for each level number with one runner that runs into a
// finish line, the win and lose panels whose buttons close them and complete the level, and the
// input panel over the screen. A crate falls beside the track, so positions change every frame.
namespace RaceScene {

inline std::string FullScreen() {
    return R"({"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]})";
}

inline std::string Texts(const std::string& panel) {
    std::string texts;
    for (const char* name : {"Level", "Score", "Best"})
        texts +=
            std::string(texts.empty() ? "" : ", ") + R"({"name": ")" + name + R"(", "components": [{"type": "Text"}]})";
    return texts +
           R"(, {"name": "Close", "components": [{"type": "RectTransform", "anchorMin": [0.3, 0.1], "anchorMax": [0.7, 0.2], "sizeDelta": [0, 0]}, {"type": "Button", "OnClick": [{"target": "Canvas/)" +
           panel + R"(", "method": "Close"}, {"target": "Canvas/)" + panel + R"(", "method": "OnCloseClick"}]}]})";
}

// A win or lose panel with the texts it fills, its close button and any further children.
inline std::string ResultPanel(const std::string& name, const std::string& type, const std::string& fields,
                               const std::string& children) {
    const std::string path = "Canvas/" + name + "/";
    return R"({"name": ")" + name + R"(", "components": [)" + FullScreen() + R"(, {"type": ")" + type +
           R"(", "LevelText": ")" + path + R"(Level", "ScoreText": ")" + path + R"(Score", "BestScoreText": ")" + path +
           R"(Best")" + fields + R"(}], "children": [)" + Texts(name) + children + "]}";
}

// The managers, the level generation with one level template, and the UI.
inline std::string Scene(const std::string& level) {
    return R"({"objects": [
  {"name": "Managers", "components": [{"type": "LevelManager"}, {"type": "ScoreManager"}, {"type": "InputManager"},
                                      {"type": "LevelController", "GenerationManager": null}],
   "children": [{"name": "Level Generation", "components": [
     {"type": "LevelProvider", "selector": "assets/LevelSelector.json", "levels": [")" +
           level + R"("], "specialLevels": [], "nonRandomProgression": false},
     {"type": "DefaultCollector"}, {"type": "LevelGenerator", "collector": "Managers/Level Generation"},
     {"type": "LevelGenerationManager", "provider": "Managers/Level Generation"}]}]},
  {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
    {"name": "Input", "components": [)" +
           FullScreen() + R"(, {"type": "InputPanel", "StartOpened": true}]},
    {"name": "Start", "components": [)" +
           FullScreen() + R"(, {"type": "StartPanel", "StartOpened": true}], "children": [
      {"name": "Play", "components": [
        {"type": "RectTransform", "anchorMin": [0.3, 0.4], "anchorMax": [0.7, 0.6], "sizeDelta": [0, 0]},
        {"type": "Button", "OnClick": [{"target": "Canvas/Start", "method": "OnClick"}]}]}]},
    )" + ResultPanel("Win", "WinPanel", "", "") +
           ",\n    " +
           ResultPanel("Lose", "LosePanel",
                       R"(, "showAmountComplete": false, "AmountCompleteRect": "Canvas/Lose/Amount")",
                       R"(, {"name": "Amount", "components": [{"type": "RectTransform"}]})") +
           R"(]}
]})";
}

// One level: a runner that reaches its finish line about two seconds after the start, and a crate
// falling beside the track.
inline std::string Level(const std::string& finishLayer) {
    return R"({"name": "Race", "children": [
  {"name": "Beginning"},
  {"name": "Runner", "transform": {"position": [0, 1, 0]}, "components": [
    {"type": "RigidBody", "useGravity": false, "freezeRotation": true}, {"type": "SphereCollider", "radius": 0.5},
    {"type": "MovePlayerBehaviour", "speed": 10, "animator": "Race/Runner/Model", "rigidbody": "."}],
   "children": [{"name": "Model", "components": [{"type": "Animator"}]}]},
  {"name": "Line", "layer": ")" +
           finishLayer + R"(", "transform": {"position": [0, 1, 20]},
   "components": [{"type": "BoxCollider", "size": [10, 10, 1], "isTrigger": true}]},
  {"name": "Crate", "transform": {"position": [5, 50, 0]}, "components": [{"type": "RigidBody"}, {"type": "BoxCollider"}]},
  {"name": "Ending", "transform": {"position": [0, 0, 30]}}
]})";
}

inline std::string Project() {
    return R"({"layers": ["Default", "TransparentFX", "Ignore Raycast", "", "Water", "UI", "", "", "HitZone", "PushBack",
               "StopZone", "ShotZone", "Finish", "FinishBot", "Bot"],
               "fixedTimestep": 0.016666667, "gravity": [0, -40, 0]})";
}

// Writes the folder: project.json, the level selector, and scenes/Won.json (every level a win)
// and scenes/Lost.json (every level a loss) with their level templates.
inline void Write(const std::filesystem::path& content) {
    for (const char* folder : {"scenes", "templates", "assets"}) std::filesystem::create_directories(content / folder);
    std::ofstream(content / "project.json") << Project();
    std::ofstream(content / "assets/LevelSelector.json") << R"({"type": "LevelSelectorAdapter"})";
    std::ofstream(content / "templates/Won.json") << Level("Finish");
    std::ofstream(content / "templates/Lost.json") << Level("FinishBot");
    std::ofstream(content / "scenes/Won.json") << Scene("templates/Won.json");
    std::ofstream(content / "scenes/Lost.json") << Scene("templates/Lost.json");
}

}  // namespace RaceScene
