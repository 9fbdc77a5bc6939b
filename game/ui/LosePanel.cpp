/*
 * Fills the loss screen from the level and score managers. The base class opens the panel on the
 * event named in the constructor and calls UpdateLayout as it opens, so the texts are a snapshot
 * and do not follow later changes.
 */
#include "game/ui/LosePanel.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/Require.h"
#include "game/level/LevelManager.h"
#include "game/level/ScoreManager.h"

#include <fmt/format.h>

using Varidezeroz::Core::Require;

// A pointer to member needs no manager yet; the base class applies it to the world's manager in
// OnInit.
LosePanel::LosePanel() : LevelResultPanel(&LevelManager::OnLevelLose) {}

void LosePanel::UpdateLayout() {
    const LevelManager& levelManager = *LevelManager::Instance(GetWorld()).Get();
    const ScoreManager& scoreManager = *ScoreManager::Instance(GetWorld()).Get();
    Require(LevelText, *this, "LevelText").SetText(fmt::format("Level {0}", levelManager.Level()));
    // Set either way, so AmountCompleteRect is needed even when the block stays hidden; the text
    // and the bar are needed only when it shows.
    Require(AmountCompleteRect, *this, "AmountCompleteRect").GetSceneObject().SetActive(showAmountComplete);
    if (showAmountComplete) {
        const float progress = levelManager.Progress();
        // The cast truncates towards zero: 0.999 is 99% Complete, never 100.
        Require(AmountCompleteText, *this, "AmountCompleteText")
            .SetText(fmt::format("{0}% Complete", static_cast<int>(progress * 100.0f)));
        // The bar takes the unrounded fraction, so at 0.999 it stands slightly beyond the 99% in
        // the text.
        Require(ProgressFill, *this, "ProgressFill").SetFillAmount(progress);
    }
    Require(ScoreText, *this, "ScoreText").SetText(fmt::format("{0}", scoreManager.Score()));
    Require(BestScoreText, *this, "BestScoreText").SetText(fmt::format("Best: {0}", scoreManager.BestScore()));
}

void LosePanel::Reflect(Engine::FieldVisitor& v) {
    Panel::Reflect(v);
    v.Field("showAmountComplete", showAmountComplete);
    v.Field("AmountCompleteRect", AmountCompleteRect);
    v.Field("LevelText", LevelText);
    v.Field("AmountCompleteText", AmountCompleteText);
    v.Field("ScoreText", ScoreText);
    v.Field("BestScoreText", BestScoreText);
    v.Field("ProgressFill", ProgressFill);
}
