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
    LevelManager::Instance()->StartLevel();
}

void StartPanel::UpdateLayout() {
    Require(BestScoreText, *this, "BestScoreText").SetText(fmt::format("Best: {0}", ScoreManager::Instance()->BestScore()));
}

void StartPanel::Reflect(Engine::FieldVisitor& v) {
    Panel::Reflect(v);
    v.Field("BestScoreText", BestScoreText);
}
