// Frame cost of pointer input: a world whose only work is a finger dragging across the screen,
// stepped one frame per iteration, with the script kept a frame ahead as the autoplay driver
// keeps it. Without UI the frame is the input service's step; with it the drag also goes
// through the UI's routing to a full-screen input panel and the manager's nine events.
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/Vector2.h"
#include "engine/core/World.h"
#include "engine/input/InputService.h"
#include "engine/input/ScriptedPointerSource.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "game/ui/InputManager.h"
#include "game/ui/InputPanel.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr float FRAME = 1.0f / 60.0f;

class Follower {
public:
    void Position(Engine::Vector2 value) { last = value; }
    void Swipe() { ++swipes; }
    Engine::Vector2 last;
    int swipes = 0;
};

void AddInputPanel(Engine::World& world, Follower& follower) {
    Engine::UiSystem::Install(world);
    Engine::SceneObject& canvas = *world.CreateObject("Canvas").Get();
    canvas.AddComponent<Engine::Canvas>();
    Engine::SceneObject& panelObject = *world.CreateObject("Input", &canvas.GetTransform()).Get();
    Engine::RectTransform& rect = *panelObject.AddComponent<Engine::RectTransform>().Get();
    rect.SetAnchorMin({0, 0});
    rect.SetAnchorMax({1, 1});
    rect.SetSizeDelta({0, 0});
    panelObject.AddComponent<InputPanel>()->Open();
    InputManager& manager = *world.CreateObject("Managers")->AddComponent<InputManager>().Get();
    manager.OnInputStart.Subscribe<&Follower::Position>(&follower);
    manager.OnInputMove.Subscribe<&Follower::Position>(&follower);
    manager.OnInputMovePosition.Subscribe<&Follower::Position>(&follower);
    manager.OnInputEnd.Subscribe<&Follower::Position>(&follower);
    manager.OnTap.Subscribe<&Follower::Position>(&follower);
    manager.OnSwipeLeft.Subscribe<&Follower::Swipe>(&follower);
    manager.OnSwipeRight.Subscribe<&Follower::Swipe>(&follower);
    manager.OnSwipeUp.Subscribe<&Follower::Swipe>(&follower);
    manager.OnSwipeDown.Subscribe<&Follower::Swipe>(&follower);
}

void DragFrame(benchmark::State& state) {
    Engine::World world;
    Follower follower;
    const bool withUi = state.range(0) != 0;
    if (withUi) AddInputPanel(world, follower);
    auto source = std::make_unique<Engine::ScriptedPointerSource>(160.0f);
    Engine::ScriptedPointerSource& script = *source;
    Engine::InputService& input = Engine::InputService::Install(world);
    input.SetSource(std::move(source));

    double at = 0.0;
    float x = 0.0f;
    const auto dragFrame = [&] {
        at += FRAME;
        x = x < 500.0f ? x + 1.0f : 0.0f;
        script.TouchMove(at, 0, {x, 900});
        world.Step(FRAME);
    };
    script.TouchDown(at, 0, {x, 900});
    world.Step(FRAME);
    // Past the swipe distance, so every timed frame is a plain move.
    for (int i = 0; i < 30; ++i) dragFrame();
    for (auto _ : state) dragFrame();
    if (!input.PointerHeld()) state.SkipWithError("the finger was lifted during the run");
    if (withUi && follower.swipes != 1) state.SkipWithError("the drag did not reach the input panel");
}

}  // namespace

// 0: the input service alone; 1: the same drag on the input panel with every event followed.
BENCHMARK(DragFrame)->Arg(0)->Arg(1)->Unit(benchmark::kNanosecond);
