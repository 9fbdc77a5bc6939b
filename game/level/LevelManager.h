#pragma once

#include "engine/core/Event.h"
#include "game/core/ComponentSingleton.h"
#include "game/level/LevelTracker.h"

#include <cstdint>

// The level state machine: whether a level is played, paused, won, lost or waiting
// to start, announced through the level events the rest of the game follows. It
// owns the level tracker and decides when the level number advances. It never
// drives itself after start-up; every transition is a call.
class LevelManager : public Varidezeroz::Core::ComponentSingleton<LevelManager> {
public:
    enum class LevelStateType : std::int32_t {
        Playing = 0,
        Paused = 1,
        Won = 2,
        Lost = 3,
        NotPlaying = 4,
    };

    static constexpr int _DEFAULT_TARGET_FRAME_RATE = 60;

    // A win schedules the advance to the next level.
    bool GoToNextLevelOnLevelWin = true;

private:
    ::LevelTracker levelTracker;
    // The pending advance: the next completion (or quitting) moves to the next level.
    bool shouldCompleteLevelOnLevelComplete = false;
    LevelStateType levelState = LevelStateType::Playing;

public:
    Engine::Event<> OnLevelInit;
    Engine::Event<> OnLevelAwake;
    Engine::Event<> OnLevelStart;
    Engine::Event<> OnLevelPause;
    Engine::Event<> OnLevelResume;
    Engine::Event<> OnLevelWin;
    Engine::Event<> OnLevelLose;
    Engine::Event<> OnLevelComplete;
    // The tracker's events, subscribed to through the manager.
    Engine::Event<>& OnLevelChange = levelTracker.OnLevelChange;
    Engine::Event<>& OnProgressChange = levelTracker.OnProgressChange;

    ::LevelTracker& LevelTracker() { return levelTracker; }
    const ::LevelTracker& LevelTracker() const { return levelTracker; }

    LevelStateType LevelState() const { return levelState; }
    // Changes the state without any event.
    void SetLevelState(LevelStateType state) { levelState = state; }

    int Level() const { return levelTracker.Level(); }
    // Leaves a pending advance in place.
    void SetLevel(int level) { levelTracker.SetLevel(level); }
    float Progress() const { return levelTracker.Progress(); }
    void SetProgress(float progress) { levelTracker.SetProgress(progress); }
    void UpdateProgress(float progress) { levelTracker.SetProgress(progress); }

    // NotPlaying, then OnLevelInit.
    void Initialize();
    // From NotPlaying only: OnLevelAwake, OnLevelStart, then Playing.
    void StartLevel();
    void PauseLevel();
    void ResumeLevel();
    // From Playing only. A win that advances stores the next level at once (Level stays until the
    // completion); both save the stored settings after their event's handlers.
    void WinLevel();
    void LoseLevel();
    // OnLevelComplete, NotPlaying, the pending advance (OnLevelChange), OnLevelInit.
    void CompleteLevel();
    void RestartLevel();

    void GoToNextLevel(bool immediate);
    void GoToNextLevelImmediate();
    void GoToPreviousLevelImmediate();
    void GoToLevelImmediate(int level);

    void Reflect(Engine::FieldVisitor& visitor) override;

protected:
    void Awake() override;
    void Start() override;
    // Replaces the singleton's quit step: a won level not yet completed still counts.
    void OnApplicationQuit() override;
};
