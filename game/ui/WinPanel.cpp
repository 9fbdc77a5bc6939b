/*
 * Fills the win screen's three texts from the level and score managers, while the base class is
 * told which level event it belongs to.
 */
#include "game/ui/WinPanel.h"

#include "engine/core/FieldVisitor.h"
#include "engine/ui/Text.h"
#include "game/core/Require.h"
#include "game/level/LevelManager.h"
#include "game/level/ScoreManager.h"

#include <fmt/format.h>

using Varidezeroz::Core::Require;

// A pointer to the event member, not to an event of some instance, so no level manager has to
// exist yet when the panel is constructed.
WinPanel::WinPanel() : LevelResultPanel(&LevelManager::OnLevelWin) {}

void WinPanel::UpdateLayout() {
    const ScoreManager& scoreManager = *ScoreManager::Instance(GetWorld()).Get();
    const int level = LevelManager::Instance(GetWorld())->Level();
    Require(LevelText, *this, "LevelText").SetText(fmt::format("Level {0}", level));
    Require(ScoreText, *this, "ScoreText").SetText(fmt::format("{0}", scoreManager.Score()));
    Require(BestScoreText, *this, "BestScoreText").SetText(fmt::format("{0}", scoreManager.BestScore()));
}

void WinPanel::Reflect(Engine::FieldVisitor& v) {
    Panel::Reflect(v);
    v.Field("LevelText", LevelText);
    v.Field("ScoreText", ScoreText);
    v.Field("BestScoreText", BestScoreText);
}
