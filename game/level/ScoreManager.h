#pragma once

#include "engine/core/Event.h"
#include "game/core/ComponentSingleton.h"

// The score of the current run and the best score ever reached, which is kept
// across launches and follows the score whenever the score rises above it.
class ScoreManager : public Varidezeroz::Core::ComponentSingleton<ScoreManager> {
public:
    static constexpr const char* BEST_SCORE_SETTINGS_KEY = "BestScore";

    // Raised after every write of Score; the best-score follower runs first.
    Engine::Event<> OnScoreChange;
    // Raised after every write of BestScore that raises it.
    Engine::Event<> OnBestScoreChange;

    int Score() const { return score; }
    void SetScore(int value);
    int BestScore() const { return bestScore; }
    // Values not above the current best score are ignored.
    void SetBestScore(int value);

    // Makes the best-score follower the only OnScoreChange handler, then takes over
    // the stored best score.
    void Initialize();

protected:
    void Awake() override;

private:
    void FollowScore();

    int score = 0;
    int bestScore = 0;
};
