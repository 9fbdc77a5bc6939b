/*
 * Connects the input and level events to the virtual hooks of one component. OnEnable subscribes a
 * hook to each event and OnDisable removes them again, so events arrive between those two calls.
 * The hooks do nothing here, and the behaviour of a game comes from overriding them.
 */
#include "game/examples/GameManager.h"

#include "game/level/LevelManager.h"
#include "game/ui/InputManager.h"

namespace Varidezeroz::Examples {

// The hooks have empty bodies instead of being pure virtual, so the class can be used as it is and
// a derived class overrides only those it needs.
void GameManager::OnTap(Engine::Vector2) {}
void GameManager::OnInputStart(Engine::Vector2) {}
void GameManager::OnInputEnd(Engine::Vector2) {}
void GameManager::OnInputMove(Engine::Vector2) {}
void GameManager::OnInputMovePosition(Engine::Vector2) {}
void GameManager::OnSwipeLeft() {}
void GameManager::OnSwipeRight() {}
void GameManager::OnSwipeUp() {}
void GameManager::OnSwipeDown() {}
void GameManager::OnLevelChange() {}
void GameManager::OnProgressChange() {}
void GameManager::OnLevelInit() {}
void GameManager::OnLevelAwake() {}
void GameManager::OnLevelStart() {}
void GameManager::OnLevelPause() {}
void GameManager::OnLevelResume() {}
void GameManager::OnLevelWin() {}
void GameManager::OnLevelLose() {}
void GameManager::OnLevelComplete() {}

void GameManager::OnEnable() {
    // Both managers are dereferenced without a check in this method, so they must exist in the
    // world before this component is enabled.
    InputManager& input = *InputManager::Instance(GetWorld()).Get();
    input.OnTap.Subscribe<&GameManager::OnTap>(this);
    input.OnInputStart.Subscribe<&GameManager::OnInputStart>(this);
    input.OnInputEnd.Subscribe<&GameManager::OnInputEnd>(this);
    input.OnInputMove.Subscribe<&GameManager::OnInputMove>(this);
    input.OnInputMovePosition.Subscribe<&GameManager::OnInputMovePosition>(this);
    input.OnSwipeLeft.Subscribe<&GameManager::OnSwipeLeft>(this);
    input.OnSwipeRight.Subscribe<&GameManager::OnSwipeRight>(this);
    input.OnSwipeUp.Subscribe<&GameManager::OnSwipeUp>(this);
    input.OnSwipeDown.Subscribe<&GameManager::OnSwipeDown>(this);

    LevelManager& levels = *LevelManager::Instance(GetWorld()).Get();
    // Level and progress changes are announced by the tracker, while the other level events come
    // from the level manager itself. A new hook must be subscribed on the object that owns its
    // event.
    levels.LevelTracker().OnLevelChange.Subscribe<&GameManager::OnLevelChange>(this);
    levels.LevelTracker().OnProgressChange.Subscribe<&GameManager::OnProgressChange>(this);
    levels.OnLevelInit.Subscribe<&GameManager::OnLevelInit>(this);
    levels.OnLevelAwake.Subscribe<&GameManager::OnLevelAwake>(this);
    levels.OnLevelStart.Subscribe<&GameManager::OnLevelStart>(this);
    levels.OnLevelPause.Subscribe<&GameManager::OnLevelPause>(this);
    levels.OnLevelResume.Subscribe<&GameManager::OnLevelResume>(this);
    levels.OnLevelWin.Subscribe<&GameManager::OnLevelWin>(this);
    levels.OnLevelLose.Subscribe<&GameManager::OnLevelLose>(this);
    levels.OnLevelComplete.Subscribe<&GameManager::OnLevelComplete>(this);
}

void GameManager::OnDisable() {
    const Engine::Ref<InputManager> input = InputManager::Instance(GetWorld());
    // The input hooks are removed only while the manager and its input panel are both present. If
    // either is missing, this whole block is passed over and the level hooks below are still
    // handled.
    if (input && input->InputPanel()) {
        input->OnTap.Unsubscribe<&GameManager::OnTap>(this);
        input->OnInputStart.Unsubscribe<&GameManager::OnInputStart>(this);
        input->OnInputEnd.Unsubscribe<&GameManager::OnInputEnd>(this);
        input->OnInputMove.Unsubscribe<&GameManager::OnInputMove>(this);
        input->OnInputMovePosition.Unsubscribe<&GameManager::OnInputMovePosition>(this);
        input->OnSwipeLeft.Unsubscribe<&GameManager::OnSwipeLeft>(this);
        input->OnSwipeRight.Unsubscribe<&GameManager::OnSwipeRight>(this);
        input->OnSwipeUp.Unsubscribe<&GameManager::OnSwipeUp>(this);
        input->OnSwipeDown.Unsubscribe<&GameManager::OnSwipeDown>(this);
    }
    // This is a separate test, not an early return above, so the level hooks are removed even when
    // the input side is gone.
    if (const Engine::Ref<LevelManager> levels = LevelManager::Instance(GetWorld())) {
        // The tracker is reached through the level manager, so the one test on the manager covers
        // its two events as well. The list mirrors the one in OnEnable and has to change with it.
        levels->LevelTracker().OnLevelChange.Unsubscribe<&GameManager::OnLevelChange>(this);
        levels->LevelTracker().OnProgressChange.Unsubscribe<&GameManager::OnProgressChange>(this);
        levels->OnLevelInit.Unsubscribe<&GameManager::OnLevelInit>(this);
        levels->OnLevelAwake.Unsubscribe<&GameManager::OnLevelAwake>(this);
        levels->OnLevelStart.Unsubscribe<&GameManager::OnLevelStart>(this);
        levels->OnLevelPause.Unsubscribe<&GameManager::OnLevelPause>(this);
        levels->OnLevelResume.Unsubscribe<&GameManager::OnLevelResume>(this);
        levels->OnLevelWin.Unsubscribe<&GameManager::OnLevelWin>(this);
        levels->OnLevelLose.Unsubscribe<&GameManager::OnLevelLose>(this);
        levels->OnLevelComplete.Unsubscribe<&GameManager::OnLevelComplete>(this);
    }
}

}  // namespace Varidezeroz::Examples
