/*
 * Writes a settings asset, a pop-up template and a scene to a temporary folder, then loads the
 * scene for tests of pop-ups. After Load, Show asks the manager for a pop-up made from the
 * template and picks it out of the container, and ScreenCentre and PopUpsAlive observe the result.
 */
#include "PopUpFixture.h"

#include "ErrorLog.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/UiSystem.h"

namespace GameUiTesting {

PopUpFixture::PopUpFixture() : library(test.World(), folder.Path()) {
    Engine::UiSystem::Of(test.World()).SetScreenSize({1080, 1920});
}

void PopUpFixture::TearDown() { ExpectNoErrorLogged(test); }

// The fields are joined on after a comma, so they are passed without a leading one; an empty
// string leaves just the type. The files refer to each other by path, so all three are written
// before the scene is loaded.
void PopUpFixture::Load(const std::string& settingsFields) {
    folder.Write("assets/PopUpSettings.json",
                 R"({"type": "TextPopUpSettings")" + (settingsFields.empty() ? "" : ", " + settingsFields) + "}");
    folder.Write("templates/PopUp.json", R"({"name": "PopUp", "components": [
  {"type": "RectTransform", "sizeDelta": [400, 100]},
  {"type": "Text", "text": "", "FontSize": 60},
  {"type": "TextPopUp", "settings": "assets/PopUpSettings.json"}]})");
    folder.Write("scenes/PopUps.json", R"({"objects": [
  {"name": "Camera", "components": [{"type": "Camera", "FieldOfView": 60}]},
  {"name": "Managers", "components": [
    {"type": "CameraManager", "ActiveCamera": "Camera"},
    {"type": "PopUpManager", "container": "Canvas/PopUps"}]},
  {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
    {"name": "PopUps", "components": [
      {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}]}]}]})");
    library.LoadScene("scenes/PopUps.json");
    test.Frames(1, STEP);
}

const TextPopUp& PopUpFixture::Template() {
    return *library.LoadTemplate("templates/PopUp.json")->GetComponent<TextPopUp>().Get();
}

// Takes the container's last child as the new pop-up, before any frame has run, so the caller sees
// it in its initial state.
TextPopUp& PopUpFixture::Show(PopUpSpace space, Engine::Vector3 position, const std::string& text) {
    Manager().PopUp(space, text, position, Template());
    Engine::Transform& container = Manager().Container()->GetTransform();
    return *container.GetChild(container.ChildCount() - 1).GetSceneObject().GetComponent<TextPopUp>().Get();
}

// Half the size is added to the rectangle's corner: a 400-wide pop-up starting at x 340 has its
// centre at 540, the middle of the 1080-wide screen.
Engine::Vector2 PopUpFixture::ScreenCentre(const TextPopUp& popUp) {
    const Engine::Rect rect =
        *Engine::UiSystem::Of(test.World()).ScreenRect(*popUp.GetComponent<Engine::RectTransform>().Get());
    return {rect.x + rect.width / 2, rect.y + rect.height / 2};
}

int PopUpFixture::PopUpsAlive() const { return Manager().Container()->GetTransform().ChildCount(); }

}  // namespace GameUiTesting
