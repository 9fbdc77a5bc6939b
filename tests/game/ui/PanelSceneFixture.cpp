/*
 * Writes a small JSON scene to a temporary folder and loads it through the content library, so
 * that panel tests run on components wired up by object path. Load has to come first in a test: it
 * stores the level and best score, loads the scene, keeps the canvas and runs a frame. Object,
 * TextOf and the panel accessors look below that canvas, which is null until then.
 */
#include "PanelSceneFixture.h"

#include "ErrorLog.h"

#include "engine/core/Scene.h"
#include "engine/core/StoredSettings.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

#include <stdexcept>

namespace GameUiTesting {

namespace {

// The text starts as "unset", so a check for a real value can't pass before something has filled
// it in.
std::string TextObject(const std::string& name) {
    return R"({"name": ")" + name +
           R"(", "components": [{"type": "RectTransform"}, {"type": "Text", "text": "unset"}]})";
}

// Paths in component fields start at the root, as in "Canvas/Lose/Complete/Fill", while Object
// takes the same path without "Canvas/". Renaming an object means changing both, and the brackets
// must balance across the spliced pieces.
std::string Scene(bool showAmountComplete) {
    return R"({"objects": [
  {"name": "Managers", "components": [{"type": "LevelManager"}, {"type": "ScoreManager"}]},
  {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
    {"name": "Start", "components": [
       {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
       {"type": "StartPanel", "StartOpened": true, "BestScoreText": "Canvas/Start/Best",
        "OnOpening": [{"target": "Canvas/Start", "method": "UpdateLayout"}]}],
     "children": [)" +
           TextObject("Best") + R"(]},
    {"name": "Win", "components": [
       {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
       {"type": "WinPanel", "LevelText": "Canvas/Win/Level", "ScoreText": "Canvas/Win/Score",
        "BestScoreText": "Canvas/Win/Best"}],
     "children": [)" +
           TextObject("Level") + ", " + TextObject("Score") + ", " + TextObject("Best") + R"(]},
    {"name": "Lose", "components": [
       {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
       {"type": "LosePanel", "showAmountComplete": )" +
           (showAmountComplete ? "true" : "false") + R"(,
        "AmountCompleteRect": "Canvas/Lose/Complete", "LevelText": "Canvas/Lose/Level",
        "AmountCompleteText": "Canvas/Lose/Complete/Text", "ScoreText": "Canvas/Lose/Score",
        "BestScoreText": "Canvas/Lose/Best", "ProgressFill": "Canvas/Lose/Complete/Fill"}],
     "children": [)" +
           TextObject("Level") + ", " + TextObject("Score") + ", " + TextObject("Best") + R"(,
       {"name": "Complete", "components": [{"type": "RectTransform"}], "children": [)" +
           TextObject("Text") + R"(,
         {"name": "Fill", "components": [{"type": "RectTransform"}, {"type": "Image", "Type": "Filled", "fillAmount": 0.25}]}]}]}]}]})";
}

}  // namespace

// The library takes the world and the folder, so both must stay declared before it in the class:
// members are built in declaration order.
PanelSceneFixture::PanelSceneFixture() : library(test.World(), folder.Path()) {}

void PanelSceneFixture::Load(int storedLevel, int storedBestScore, bool showAmountComplete) {
    // Stored before the scene is loaded, so the managers find both values whenever they first read
    // them.
    test.World().Settings().SetInt("Level", storedLevel);
    test.World().Settings().SetInt(ScoreManager::BEST_SCORE_SETTINGS_KEY, storedBestScore);
    folder.Write("scenes/Panels.json", Scene(showAmountComplete));
    const Engine::Scene& scene = library.LoadScene("scenes/Panels.json");
    for (Engine::SceneObject* root : scene.Roots())
        if (root->GetName() == "Canvas") canvas = root;
    // Subscribed between the load and the first frame: an opening during that frame is recorded,
    // one raised inside LoadScene is not.
    Start().OnOpening.SubscribeLambda([this] { startPanelOpenedAtLevel.push_back(Levels().Level()); });
    Frames(1);
}

void PanelSceneFixture::TearDown() { ExpectNoErrorLogged(test); }

// Throws on an unknown path, so a misspelt one fails the test by name instead of dereferencing
// null.
Engine::SceneObject& PanelSceneFixture::Object(const std::string& path) const {
    Engine::Transform* found = canvas->GetTransform().Find(path);
    if (!found) throw std::invalid_argument("no object Canvas/" + path);
    return found->GetSceneObject();
}

// The path must lead to an object with a Text component: "Lose/Complete/Text" has one,
// "Lose/Complete" does not.
const std::string& PanelSceneFixture::TextOf(const std::string& path) const {
    return Object(path).GetComponent<Engine::Text>()->GetText();
}

}  // namespace GameUiTesting
