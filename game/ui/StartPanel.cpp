/*
 * Shows the best score and turns the start button's click into the start of a level.
 */
#include "game/ui/StartPanel.h"

#include "engine/core/FieldVisitor.h"
#include "engine/ui/Text.h"
#include "game/core/Require.h"
#include "game/level/LevelManager.h"
#include "game/level/ScoreManager.h"

#include <fmt/format.h>

using Varidezeroz::Core::Require;

void StartPanel::OnClick() {
    Close();
    LevelManager::Instance(GetWorld())->StartLevel();
}

void StartPanel::UpdateLayout() {
    // Read from the score manager on each call; the panel keeps no copy, so a later change shows
    // only after another call.
    const int bestScore = ScoreManager::Instance(GetWorld())->BestScore();
    Require(BestScoreText, *this, "BestScoreText").SetText(fmt::format("Best: {0}", bestScore));
}

void StartPanel::Reflect(Engine::FieldVisitor& v) {
    Panel::Reflect(v);
    v.Field("BestScoreText", BestScoreText);
}
