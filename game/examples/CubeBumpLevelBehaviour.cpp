/*
 * Slides a cube along while input is held and turns its remaining Z distance into level progress.
 * OnEnable subscribes the handlers and measures the starting distance, which LateUpdate later
 * divides by. The level start event runs SetIndicator, which registers the race marks that
 * LateUpdate then moves. OnDisable takes the subscriptions back.
 */
#include "game/examples/CubeBumpLevelBehaviour.h"

#include "engine/core/Color.h"
#include "engine/core/ConfigurationCheck.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/InputService.h"
#include "game/core/Require.h"
#include "game/feedback/TargetManager.h"
#include "game/level/LevelManager.h"
#include "game/ui/InputManager.h"
#include "game/ui/LevelProgressPanel.h"

namespace Varidezeroz::Examples {

namespace {

// SetIndicator and LateUpdate must use the same numbers, since these are how a registered mark is
// found again for updating.
constexpr int CUBE_MARK = 0;
constexpr int HALF_PACE_MARK = 1;
constexpr int STILL_MARK = 2;

}  // namespace

// The slide does not depend on these hooks: LateUpdate asks for the input state itself each time.
void CubeBumpLevelBehaviour::OnTap(Engine::Vector2) {}
void CubeBumpLevelBehaviour::OnInputStart(Engine::Vector2) {}
void CubeBumpLevelBehaviour::OnInputEnd(Engine::Vector2) {}
void CubeBumpLevelBehaviour::OnInputMove(Engine::Vector2) {}
void CubeBumpLevelBehaviour::OnInputMovePosition(Engine::Vector2) {}
void CubeBumpLevelBehaviour::OnSwipeLeft() {}
void CubeBumpLevelBehaviour::OnSwipeRight() {}
void CubeBumpLevelBehaviour::OnSwipeUp() {}
void CubeBumpLevelBehaviour::OnSwipeDown() {}

void CubeBumpLevelBehaviour::OnEnable() {
    InputManager& input = *InputManager::Instance(GetWorld()).Get();
    input.OnTap.Subscribe<&CubeBumpLevelBehaviour::OnTap>(this);
    input.OnInputStart.Subscribe<&CubeBumpLevelBehaviour::OnInputStart>(this);
    input.OnInputEnd.Subscribe<&CubeBumpLevelBehaviour::OnInputEnd>(this);
    input.OnInputMove.Subscribe<&CubeBumpLevelBehaviour::OnInputMove>(this);
    input.OnInputMovePosition.Subscribe<&CubeBumpLevelBehaviour::OnInputMovePosition>(this);
    input.OnSwipeLeft.Subscribe<&CubeBumpLevelBehaviour::OnSwipeLeft>(this);
    input.OnSwipeRight.Subscribe<&CubeBumpLevelBehaviour::OnSwipeRight>(this);
    input.OnSwipeUp.Subscribe<&CubeBumpLevelBehaviour::OnSwipeUp>(this);
    input.OnSwipeDown.Subscribe<&CubeBumpLevelBehaviour::OnSwipeDown>(this);
    // The marks are registered when the level starts, not on enabling.
    LevelManager::Instance(GetWorld())->OnLevelStart.Subscribe<&CubeBumpLevelBehaviour::SetIndicator>(this);

    Engine::Transform& moving = Core::Require(cube, *this, "cube");
    TargetManager::Instance(GetWorld())->SetTarget(cube);
    // The distance is signed and taken from world positions. A cube at Z 10 with the finish at -40
    // gives -50, and the ratio in LateUpdate still runs from 0 to 1 because both distances change
    // sign together.
    distanceToFinishOnStart =
        Core::Require(finishTransform, *this, "finishTransform").Position().z - moving.Position().z;
}

// Everything goes out together, and only while the level manager is there: at teardown the
// scene's managers may be gone.
void CubeBumpLevelBehaviour::OnDisable() {
    const Engine::Ref<LevelManager> levels = LevelManager::Instance(GetWorld());
    if (!levels) return;
    // Each Unsubscribe names the method given to Subscribe in OnEnable, so a handler added there
    // needs its counterpart here. The level event goes first, so a missing input manager does not
    // keep it subscribed.
    levels->OnLevelStart.Unsubscribe<&CubeBumpLevelBehaviour::SetIndicator>(this);
    const Engine::Ref<InputManager> input = InputManager::Instance(GetWorld());
    if (!input) return;
    input->OnTap.Unsubscribe<&CubeBumpLevelBehaviour::OnTap>(this);
    input->OnInputStart.Unsubscribe<&CubeBumpLevelBehaviour::OnInputStart>(this);
    input->OnInputEnd.Unsubscribe<&CubeBumpLevelBehaviour::OnInputEnd>(this);
    input->OnInputMove.Unsubscribe<&CubeBumpLevelBehaviour::OnInputMove>(this);
    input->OnInputMovePosition.Unsubscribe<&CubeBumpLevelBehaviour::OnInputMovePosition>(this);
    input->OnSwipeLeft.Unsubscribe<&CubeBumpLevelBehaviour::OnSwipeLeft>(this);
    input->OnSwipeRight.Unsubscribe<&CubeBumpLevelBehaviour::OnSwipeRight>(this);
    input->OnSwipeUp.Unsubscribe<&CubeBumpLevelBehaviour::OnSwipeUp>(this);
    input->OnSwipeDown.Unsubscribe<&CubeBumpLevelBehaviour::OnSwipeDown>(this);
}

void CubeBumpLevelBehaviour::SetIndicator() {
    LevelProgressPanel& panel = *LevelProgressPanel::Instance(GetWorld()).Get();
    panel.RegisterRaceIndicator(CUBE_MARK, Engine::Color::Red(), 0.0f);
    panel.RegisterRaceIndicator(HALF_PACE_MARK, Engine::Color::Yellow(), 0.0f);
    // LateUpdate never updates this mark, so it stays at the 0 given here.
    panel.RegisterRaceIndicator(STILL_MARK, Engine::Color::Green(), 0.0f);
}

void CubeBumpLevelBehaviour::LateUpdate() {
    // The finger that pressed "Hold To Slide" and holds on slides the cube while the level plays,
    // as a press on the input panel does.
    const Engine::Ref<LevelManager> levelManager = LevelManager::Instance(GetWorld());
    const bool playing = levelManager && levelManager->LevelState() == LevelManager::LevelStateType::Playing;
    // The pointer is asked only while the level is playing; outside play, only input begun through
    // the input manager moves the cube.
    const bool heldSinceStart = playing && Engine::InputService::Of(GetWorld()).PointerHeld();
    // Without input the progress and the marks are left as they were, too.
    if (!InputManager::Instance(GetWorld())->HasInputStarted() && !heldSinceStart) return;
    Engine::Transform& moving = Core::Require(cube, *this, "cube");
    // Scaling by the frame time makes the speed independent of the frame rate: 5 units per second
    // over 0.02 seconds moves 0.1.
    moving.SetLocalPosition(moving.LocalPosition() + MoveSpeed * GetWorld().Time().DeltaTime());

    // Measured after the move, so the progress includes this frame's step. With 50 units at the
    // start and 20 left, it is 1 - 20 / 50 = 0.6, and the half-pace mark gets 0.3.
    const float toFinish = Core::Require(finishTransform, *this, "finishTransform").Position().z - moving.Position().z;
    // A cube that started on the finish has no way to go: it is there.
    const float progress = distanceToFinishOnStart == 0.0f ? 1.0f : 1.0f - toFinish / distanceToFinishOnStart;
    // The value is not clamped here: past the finish it exceeds 1, and behind the start it is
    // negative.
    LevelManager::Instance(GetWorld())->LevelTracker().SetProgress(progress);
    LevelProgressPanel& panel = *LevelProgressPanel::Instance(GetWorld()).Get();
    panel.UpdateRaceIndicatorProgress(CUBE_MARK, progress);
    panel.UpdateRaceIndicatorProgress(HALF_PACE_MARK, progress * 0.5f);
}

void CubeBumpLevelBehaviour::Reflect(Engine::FieldVisitor& visitor) {
    visitor.Field("MoveSpeed", MoveSpeed);
    visitor.Field("cube", cube);
    visitor.Field("finishTransform", finishTransform);
    // A value written here by a visitor lasts only until the next OnEnable, which measures the
    // distance again.
    visitor.Field("distanceToFinishOnStart", distanceToFinishOnStart);
}

// These are the two references that OnEnable and LateUpdate demand through Core::Require.
void CubeBumpLevelBehaviour::CheckConfiguration(Engine::ConfigurationCheck& check) const {
    check.Require(cube, "cube");
    check.Require(finishTransform, "finishTransform");
}

}  // namespace Varidezeroz::Examples
