/*
 * Builds a UI world for tests: a canvas over a fixed-size screen, elements placed on it by plain
 * rectangles, and a panel that logs its hooks and events in one list. Tests place elements, then
 * check them as screen rectangles or through the overlay draw list that Draw refills.
 */
#include "UiFixture.h"

#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/ui/RectTransform.h"

#include <optional>

namespace UiTesting {

RecordingPanel::RecordingPanel() {
    OnOpening.SubscribeLambda([this] { Calls.push_back("opening"); });
    OnOpened.SubscribeLambda([this] { Calls.push_back("opened"); });
    OnClosing.SubscribeLambda([this] { Calls.push_back("closing"); });
    OnClosed.SubscribeLambda([this] { Calls.push_back("closed"); });
}

// Swapping empties Calls while handing over its entries, so the next check sees new calls only.
std::vector<std::string> RecordingPanel::TakeCalls() {
    std::vector<std::string> taken;
    taken.swap(Calls);
    return taken;
}

UiFixture::UiFixture()
    : canvasObject(*test.World().CreateObject("Canvas").Get()),
      canvas(*canvasObject.AddComponent<Engine::Canvas>().Get()) {
    Ui().SetScreenSize({1080, 1920});
}

Engine::SceneObject& UiFixture::Element(const char* name, Engine::SceneObject& parent, Engine::Rect rect) {
    return PlacedElement(World(), name, parent, rect);
}

Engine::SceneObject& UiFixture::PlacedElement(Engine::World& world, const char* name, Engine::SceneObject& parent,
                                              Engine::Rect rect) {
    Engine::SceneObject& object = *world.CreateObject(name, &parent.GetTransform()).Get();
    Engine::RectTransform& placed = *object.AddComponent<Engine::RectTransform>().Get();
    // With anchors and pivot at the lower-left corner, rect applies unchanged: {10, 20, 40, 30}
    // lies 10 right, 20 up, 40 wide and 30 high.
    placed.SetAnchorMin({0, 0});
    placed.SetAnchorMax({0, 0});
    placed.SetPivot({0, 0});
    placed.SetAnchoredPosition(rect.Position());
    placed.SetSizeDelta(rect.Size());
    return object;
}

Engine::Rect UiFixture::ScreenRectOf(const Engine::Component& element) {
    const std::optional<Engine::Rect> rect = Ui().ScreenRect(element);
    // This does not stop the test: it records the failure and goes on with a default Rect.
    EXPECT_TRUE(rect.has_value()) << element.Describe() << " is outside every canvas";
    return rect.value_or(Engine::Rect());
}

const Engine::OverlayDrawList& UiFixture::Draw() {
    drawn.Clear();
    Ui().Overlay().FillOverlay(drawn, Ui().ScreenSize());
    return drawn;
}

}  // namespace UiTesting
