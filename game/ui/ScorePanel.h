#pragma once

#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Panel.h"

#include <string>

namespace Engine {
class Text;
}

// The score and the best score while a level is played. A change counts up or down to the new
// number over a short time instead of jumping, unless TweenScore is clear.
class ScorePanel : public Engine::Panel {
public:
    Engine::Ref<Engine::Text> ScoreText;
    // "{0}" stands for the number.
    std::string ScoreTextFormat = "{0}";
    Engine::Ref<Engine::Text> BestScoreText;
    std::string BestScoreTextFormat = "Best: {0}";
    bool TweenScore = true;
    float ScoreTweenDuration = 0.3f;

    int Score() const { return score; }
    void SetScore(int value);
    int BestScore() const { return bestScore; }
    void SetBestScore(int value);

    // Brings the shown numbers to the score manager's.
    void UpdateLayout();
    void OnScoreChange();
    void OnBestScoreChange();

    void Reflect(Engine::FieldVisitor& v) override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnOpen() override;

private:
    // Restarts a kept count from the number shown now, or makes it on first use.
    void CountTo(Engine::Tween& tweener, int& shown, void (ScorePanel::*show)(int), int target);

    int score = 0;
    int bestScore = 0;
    Engine::Tween scoreTweener;
    Engine::Tween bestScoreTweener;
};
