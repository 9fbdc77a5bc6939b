/*
 * Prepares a world with a tween service and a fixed screen size, then loads a progress strip from
 * JSON assembled out of the shared ProgressCanvas text and additions made here. The constructor
 * writes what is the same for each test, the race mark template; Load writes the scene, which
 * depends on the style and the number of placed marks, and keeps its canvas. Object, Part and
 * Panel need that canvas, so Load comes before them.
 */
#include "ProgressPanelFixture.h"

#include "ErrorLog.h"

#include "engine/core/Scene.h"
#include "engine/core/StoredSettings.h"
#include "engine/core/World.h"
#include "engine/tween/TweenService.h"
#include "engine/ui/UiSystem.h"
#include "support/ProgressCanvas.h"

#include <filesystem>
#include <fstream>
#include <stdexcept>

namespace GameUiTesting {

namespace {

// The name also forms the paths by which the mark refers to its own children: StageMark(2, 300)
// makes "Stage2" at x 300 with the background "Canvas/Progress/Stage/Stage2/Back". The mark must
// therefore be placed directly under Stage.
std::string StageMark(int index, int x) {
    const std::string name = "Stage" + std::to_string(index);
    const std::string path = "Canvas/Progress/Stage/" + name;
    return R"({"name": ")" + name + R"(", "components": [
        {"type": "RectTransform", "anchoredPosition": [)" +
           std::to_string(x) + R"(, 0], "sizeDelta": [50, 50]},
        {"type": "StageIndicatorBehaviour", "stageBackGround": ")" +
           path + R"(/Back",
         "stageCompletionMark": ")" +
           path + R"(/Done"}],
      "children": [
        {"name": "Back", "components": [{"type": "RectTransform"}, {"type": "Image"}]},
        {"name": "Done", "components": [{"type": "RectTransform"}, {"type": "Image", "Type": "Filled"}]}]})";
}

// The additions are spliced in behind members or objects that ProgressCanvas already writes, so
// each one begins with a comma.
std::string Scene(const std::string& style, int placedRaceMarks) {
    Testing::ProgressCanvas canvas{.SliderType = style, .PlacedRaceMarks = placedRaceMarks};
    canvas.MorePanelFields = R"(,
        "stageProgressSlider": "Canvas/Progress/Stage", "fillProgressSlider": "Canvas/Progress/Fill",
        "previousLevelButtonDEBUG": "Canvas/Progress/Previous", "nextLevelButtonDEBUG": "Canvas/Progress/Forward")";
    canvas.MoreRaceFields = R"(, "defaultColor": [0.5, 0.5, 0.5, 1])";
    // The last control, Stage, lists its marks out of order, so child order can't pass for
    // left-to-right order. Previous and Forward have anchor and pivot in the same lower corner,
    // which keeps them flush with the strip's edges.
    canvas.MoreControls = R"(,
       {"name": "Previous", "components": [
          {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0], "sizeDelta": [100, 100]},
          {"type": "Image"}, {"type": "Button"}]},
       {"name": "Forward", "components": [
          {"type": "RectTransform", "anchorMin": [1, 0], "anchorMax": [1, 0], "pivot": [1, 0], "sizeDelta": [100, 100]},
          {"type": "Image"}, {"type": "Button"}]},
       {"name": "Fill", "components": [
          {"type": "RectTransform"}, {"type": "Slider", "FillRect": "Canvas/Progress/Fill/Bar"},
          {"type": "FillProgressSlider", "slider": "Canvas/Progress/Fill"}],
        "children": [{"name": "Bar", "components": [{"type": "RectTransform"}, {"type": "Image"}]}]},
       {"name": "Stage", "components": [
          {"type": "RectTransform"}, {"type": "StageProgressSlider", "stagesCount": 3, "markFillTime": 0.25}],
        "children": [)" + StageMark(2, 300) +
                          ", " + StageMark(0, -300) + ", " + StageMark(3, 600) + ", " + StageMark(1, 0) + "]}";
    return R"({"objects": [
  {"name": "Managers", "components": [{"type": "LevelManager"}]},
  )" + canvas.Text() +
           "]}";
}

}  // namespace

ProgressPanelFixture::ProgressPanelFixture() : library(test.World(), folder.Path()) {
    Engine::TweenService::Install(test.World());
    Engine::UiSystem::Of(test.World()).SetScreenSize({1080, 1920});
    // An ofstream doesn't create missing directories and fails without throwing, so the folders
    // must exist before the first file is written.
    std::filesystem::create_directories(folder.Path() / "templates");
    std::filesystem::create_directories(folder.Path() / "scenes");
    std::ofstream(folder.Path() / Testing::ProgressCanvas::RACE_MARK_TEMPLATE)
        << Testing::ProgressCanvas::RaceMarkTemplate();
}

void ProgressPanelFixture::Load(const std::string& style, int placedRaceMarks, int storedLevel) {
    test.World().Settings().SetInt("Level", storedLevel);
    // The stream is a temporary that closes at the end of this statement, so the file is complete
    // when LoadScene reads it.
    std::ofstream(folder.Path() / "scenes/Progress.json") << Scene(style, placedRaceMarks);
    const Engine::Scene& scene = library.LoadScene("scenes/Progress.json");
    for (Engine::SceneObject* root : scene.Roots())
        if (root->GetName() == "Canvas") canvas = root;
    Frames(1);
}

void ProgressPanelFixture::TearDown() { ExpectNoErrorLogged(test); }

// Throws on an unknown path, so Part and Panel report a wrong path by name rather than following a
// null pointer.
Engine::SceneObject& ProgressPanelFixture::Object(const std::string& path) const {
    Engine::Transform* found = canvas->GetTransform().Find(path);
    if (!found) throw std::invalid_argument("no object Canvas/" + path);
    return found->GetSceneObject();
}

}  // namespace GameUiTesting
