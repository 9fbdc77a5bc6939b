#pragma once

#include "engine/core/Ref.h"
#include "game/ui/LevelResultPanel.h"

namespace Engine {
class Text;
}

// The screen after a win: the level number, the level's score and the best score.
class WinPanel : public LevelResultPanel {
public:
    Engine::Ref<Engine::Text> LevelText;
    Engine::Ref<Engine::Text> ScoreText;
    Engine::Ref<Engine::Text> BestScoreText;

    WinPanel();

    void UpdateLayout() override;
    void Reflect(Engine::FieldVisitor& v) override;
};
