/*
 * Tracks the score and the best score, using the manager's own OnScoreChange event to let the best
 * follow the score.
 */
#include "game/level/ScoreManager.h"

#include "engine/core/StoredSettings.h"
#include "engine/core/World.h"

void ScoreManager::Awake() {
    ComponentSingleton::Awake();
    Initialize();
}

void ScoreManager::Initialize() {
    // Keeps a repeated Initialize from subscribing the follower twice; handlers added earlier are
    // dropped too.
    OnScoreChange.Clear();
    OnScoreChange.Subscribe<&ScoreManager::FollowScore>(this);
    // A stored 120 over a best of 0 is taken over and announced; a stored 0 changes nothing.
    SetBestScore(GetWorld().Settings().GetInt(BEST_SCORE_SETTINGS_KEY, 0));
}

void ScoreManager::SetScore(int value) {
    score = value;
    OnScoreChange.Raise();
}

void ScoreManager::SetBestScore(int value) {
    if (value <= bestScore) return;
    bestScore = value;
    GetWorld().Settings().SetInt(BEST_SCORE_SETTINGS_KEY, value);
    OnBestScoreChange.Raise();
}

void ScoreManager::FollowScore() {
    if (score > bestScore) SetBestScore(score);
}
