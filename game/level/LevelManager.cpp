/*
 * Moves a level through its states, raises the event for each transition and steps the level
 * number when a round completes. Awake prepares the tracker before Start raises OnLevelInit; after
 * that a round runs from StartLevel through a win or loss to CompleteLevel. The pending-advance
 * flag connects these steps: a win or GoToNextLevel(false) sets it, and completion or quitting
 * acts on it.
 */
#include "game/level/LevelManager.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/StoredSettings.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "game/level/StartingLevel.h"

#include <climits>
#include <optional>

void LevelManager::Reflect(Engine::FieldVisitor& visitor) {
    visitor.Field("GoToNextLevelOnLevelWin", GoToNextLevelOnLevelWin);
}

void LevelManager::Awake() {
    ComponentSingleton::Awake();
    // A starting level set on the world takes precedence, and the stored number is then not read.
    if (const std::optional<int> start = StartingLevel::Of(GetWorld()))
        levelTracker.Initialize(GetWorld().Settings(), *start);
    else
        levelTracker.Initialize(GetWorld().Settings());
}

void LevelManager::Start() {
    GetWorld().Time().SetTargetFrameRate(_DEFAULT_TARGET_FRAME_RATE);
    Initialize();
}

void LevelManager::OnApplicationQuit() {
    if (shouldCompleteLevelOnLevelComplete) GoToNextLevelImmediate();
}

void LevelManager::Initialize() {
    levelState = LevelStateType::NotPlaying;
    OnLevelInit.Raise();
}

void LevelManager::StartLevel() {
    if (levelState != LevelStateType::NotPlaying) return;
    OnLevelAwake.Raise();
    OnLevelStart.Raise();
    // Set after both events, so their handlers still see NotPlaying and a WinLevel or LoseLevel
    // call from them is ignored.
    levelState = LevelStateType::Playing;
}

void LevelManager::PauseLevel() {
    OnLevelPause.Raise();
    levelState = LevelStateType::Paused;
}

void LevelManager::ResumeLevel() {
    OnLevelResume.Raise();
    levelState = LevelStateType::Playing;
}

void LevelManager::WinLevel() {
    if (levelState != LevelStateType::Playing) return;
    // Set before the event, so a handler that reports another win or a loss is stopped by the
    // check above.
    levelState = LevelStateType::Won;
    if (GoToNextLevelOnLevelWin) {
        shouldCompleteLevelOnLevelComplete = true;
        // Winning level 7 stores 8 while Level() stays 7 until the completion, so a launch after a
        // sudden exit starts at 8. On the highest level the tracker ignores the number after it.
        levelTracker.StoreReachedLevel(Level() == INT_MAX ? INT_MAX : Level() + 1);
    }
    OnLevelWin.Raise();
    // Written now, with what the win's handlers stored (the best score): a phone may kill the
    // app on the win panel without notice.
    GetWorld().Settings().Save();
}

void LevelManager::LoseLevel() {
    if (levelState != LevelStateType::Playing) return;
    // Cancels an advance requested during the level, so the next completion stays on this level
    // unless a handler asks for the advance again.
    shouldCompleteLevelOnLevelComplete = false;
    levelState = LevelStateType::Lost;
    OnLevelLose.Raise();
    GetWorld().Settings().Save();
}

void LevelManager::CompleteLevel() {
    OnLevelComplete.Raise();
    // Read after the handlers, so one that calls GoToNextLevel(false) makes this completion advance.
    const bool advance = shouldCompleteLevelOnLevelComplete;
    // Set before the number moves, so OnLevelChange handlers already find NotPlaying.
    levelState = LevelStateType::NotPlaying;
    if (advance) GoToNextLevelImmediate();
    OnLevelInit.Raise();
}

void LevelManager::RestartLevel() {
    // Leaves the NotPlaying state that StartLevel demands. A pending advance is carried out here
    // too: restarting after an advancing win on level 3 starts level 4.
    CompleteLevel();
    StartLevel();
}

void LevelManager::GoToNextLevel(bool immediate) {
    if (immediate)
        GoToNextLevelImmediate();
    else
        shouldCompleteLevelOnLevelComplete = true;
}

// A hand-edited store can hold any integer; stepping past the ends of int would be undefined.
void LevelManager::GoToNextLevelImmediate() { GoToLevelImmediate(Level() == INT_MAX ? INT_MAX : Level() + 1); }

// From level 1 this asks for 0, which the tracker ignores, so the level stays at 1.
void LevelManager::GoToPreviousLevelImmediate() { GoToLevelImmediate(Level() == INT_MIN ? INT_MIN : Level() - 1); }

void LevelManager::GoToLevelImmediate(int level) {
    levelTracker.SetLevel(level);
    // An explicit jump replaces a pending advance, even if the tracker ignored the number. Without
    // this, the next completion would advance a second time.
    shouldCompleteLevelOnLevelComplete = false;
}
