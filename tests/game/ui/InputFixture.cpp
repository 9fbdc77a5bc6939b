/*
 * Builds the scene the input tests share and turns what the manager's events carry into text
 * lines. The constructor needs its order: the panel exists before the manager is added, because
 * enabling the manager adds listeners that need a panel. A test then scripts a pointer action at
 * Next() and calls Frame(), which advances the world one step and returns the lines of that step.
 */
#include "InputFixture.h"

#include "ErrorLog.h"

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/input/InputService.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace GameUiTesting {

std::string Inches(Engine::Vector2 value) {
    char text[64];
    std::snprintf(text, sizeof text, "(%.2f, %.2f)", static_cast<double>(value.x), static_cast<double>(value.y));
    return text;
}

InputPanel& AddFullScreenInputPanel(Engine::World& world) {
    Engine::SceneObject& canvas = *world.CreateObject("Canvas").Get();
    canvas.AddComponent<Engine::Canvas>();
    Engine::SceneObject& panelObject = *world.CreateObject("Input", &canvas.GetTransform()).Get();
    Engine::RectTransform& rect = *panelObject.AddComponent<Engine::RectTransform>().Get();
    // Anchors from corner to corner with a zero size delta make the panel as large as its canvas.
    rect.SetAnchorMin({0, 0});
    rect.SetAnchorMax({1, 1});
    rect.SetSizeDelta({0, 0});
    InputPanel& panel = *panelObject.AddComponent<InputPanel>().Get();
    panel.Open();
    return panel;
}

InputFixture::InputFixture(Recording recording) {
    Engine::World& world = test.World();
    panel = &AddFullScreenInputPanel(world);
    Engine::UiSystem::Of(world).SetScreenSize({1080, 1920});
    manager = world.CreateObject("Managers")->AddComponent<InputManager>().Get();

    auto source = std::make_unique<Engine::ScriptedPointerSource>(DPI);
    // The raw pointer is taken before the move empties source; the script belongs to the input
    // service from then on.
    script = source.get();
    Engine::InputService::Install(world).SetSource(std::move(source));
    if (recording == Recording::On) FollowManagerEvents();
}

void InputFixture::TearDown() { ExpectNoErrorLogged(test); }

void InputFixture::FollowManagerEvents() {
    const auto follow = [this](InputManager::PositionEvent& event, std::string name) {
        // The name is captured by copy because the parameter ends with this call, while the
        // handler stays in the event.
        event.SubscribeLambda([this, name](Engine::Vector2 value) { events.push_back(name + " " + Inches(value)); });
    };
    follow(manager->OnInputStart, "start");
    follow(manager->OnInputMove, "move");
    follow(manager->OnInputMovePosition, "position");
    follow(manager->OnInputEnd, "end");
    follow(manager->OnTap, "tap");
    manager->OnSwipeLeft.SubscribeLambda([this] { events.push_back("swipe left"); });
    manager->OnSwipeRight.SubscribeLambda([this] { events.push_back("swipe right"); });
    manager->OnSwipeUp.SubscribeLambda([this] { events.push_back("swipe up"); });
    manager->OnSwipeDown.SubscribeLambda([this] { events.push_back("swipe down"); });
}

std::vector<std::string> InputFixture::Frame() {
    // Clearing first keeps the lines of the previous frame out.
    events.clear();
    test.Frames(1, STEP);
    // Moves Next() on: after one frame it gives 0.19 instead of 0.09, between the frame ends at
    // 0.1 and 0.2.
    ++frame;
    return events;
}

std::vector<std::string> InputFixture::FrameWithoutMoves() {
    std::vector<std::string> lines = Frame();
    std::erase_if(lines,
                  [](const std::string& line) { return line.starts_with("move") || line.starts_with("position"); });
    return lines;
}

}  // namespace GameUiTesting
