/*
 * Keeps two numbers on the panel in step with the score manager. Enabling subscribes to its two
 * change events, and either event, like opening, leads to UpdateLayout, which reads both numbers
 * afresh. From there they are written at once or handed to CountTo, whose tweens feed SetScore and
 * SetBestScore step by step.
 */
#include "game/ui/ScorePanel.h"

#include "engine/core/FieldVisitor.h"
#include "engine/tween/TweenService.h"
#include "engine/ui/Text.h"
#include "game/core/Require.h"
#include "game/level/ScoreManager.h"

using Varidezeroz::Core::Require;

namespace {

// The format with the number in place of every "{0}". Formats come from content, so nothing
// else in them is read as a placeholder.
std::string Formatted(const std::string& format, int value) {
    const std::string number = std::to_string(value);
    std::string text;
    std::size_t from = 0;
    // With "Best: {0}" and 42, the match at 6 appends "Best: " and "42", then the search resumes
    // at 9, past the placeholder.
    for (std::size_t at; (at = format.find("{0}", from)) != std::string::npos; from = at + 3)
        text.append(format, from, at - from).append(number);
    return text.append(format, from);
}

}  // namespace

// The count calls this for its steps, so score holds the number on show, which lags behind the
// manager's until the count ends.
void ScorePanel::SetScore(int value) {
    score = value;
    Require(ScoreText, *this, "ScoreText").SetText(Formatted(ScoreTextFormat, value));
}

void ScorePanel::SetBestScore(int value) {
    bestScore = value;
    Require(BestScoreText, *this, "BestScoreText").SetText(Formatted(BestScoreTextFormat, value));
}

void ScorePanel::UpdateLayout() {
    const ScoreManager& manager = *ScoreManager::Instance(GetWorld());
    if (!TweenScore) {
        SetScore(manager.Score());
        SetBestScore(manager.BestScore());
        return;
    }
    CountTo(scoreTweener, score, &ScorePanel::SetScore, manager.Score());
    CountTo(bestScoreTweener, bestScore, &ScorePanel::SetBestScore, manager.BestScore());
}

void ScorePanel::CountTo(Engine::Tween& tweener, int& shown, void (ScorePanel::*show)(int), int target) {
    // A change in mid-count starts from what is shown: at 18 on the way to 25, a new target of 40
    // counts from 18 to 40 over the full duration. SetAutoKill(false) below keeps a finished tween
    // for this branch to reuse.
    if (tweener.IsActive()) {
        tweener.ChangeStartValue(shown).ChangeEndValue(target).SetDuration(ScoreTweenDuration).Restart();
        return;
    }
    // Owned by the panel, the count dies with it.
    tweener = Engine::TweenService::Of(GetWorld())
                  .To<int>(
                      *this, [&shown] { return shown; }, [this, show](int value) { (this->*show)(value); }, target,
                      ScoreTweenDuration)
                  .SetAutoKill(false);
}

void ScorePanel::OnScoreChange() { UpdateLayout(); }

void ScorePanel::OnBestScoreChange() { UpdateLayout(); }

void ScorePanel::OnOpen() { UpdateLayout(); }

void ScorePanel::OnEnable() {
    Panel::OnEnable();
    ScoreManager& manager = *ScoreManager::Instance(GetWorld()).Get();
    manager.OnScoreChange.Subscribe<&ScorePanel::OnScoreChange>(this);
    manager.OnBestScoreChange.Subscribe<&ScorePanel::OnBestScoreChange>(this);
}

// At teardown the score manager may be gone already.
void ScorePanel::OnDisable() {
    Panel::OnDisable();
    if (const Engine::Ref<ScoreManager> manager = ScoreManager::Instance(GetWorld())) {
        manager->OnScoreChange.Unsubscribe<&ScorePanel::OnScoreChange>(this);
        manager->OnBestScoreChange.Unsubscribe<&ScorePanel::OnBestScoreChange>(this);
    }
}

void ScorePanel::Reflect(Engine::FieldVisitor& v) {
    Panel::Reflect(v);
    v.Field("ScoreText", ScoreText);
    v.Field("ScoreTextFormat", ScoreTextFormat);
    v.Field("BestScoreText", BestScoreText);
    v.Field("BestScoreTextFormat", BestScoreTextFormat);
    v.Field("TweenScore", TweenScore);
    v.Field("ScoreTweenDuration", ScoreTweenDuration);
}
