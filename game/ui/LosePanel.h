#pragma once

#include "engine/core/Ref.h"
#include "game/ui/LevelResultPanel.h"

namespace Engine {
class Image;
class RectTransform;
class Text;
}  // namespace Engine

// The screen after a loss: the level number, the score, the best score and, when the scene
// asks for it, how far through the level the player came, as a percentage and a bar.
class LosePanel : public LevelResultPanel {
public:
    Engine::Ref<Engine::RectTransform> AmountCompleteRect;
    Engine::Ref<Engine::Text> LevelText;
    Engine::Ref<Engine::Text> AmountCompleteText;
    Engine::Ref<Engine::Text> ScoreText;
    Engine::Ref<Engine::Text> BestScoreText;
    Engine::Ref<Engine::Image> ProgressFill;

    LosePanel();

    // Hidden, the completion block keeps its last text and bar.
    void UpdateLayout() override;
    void Reflect(Engine::FieldVisitor& v) override;

private:
    // Whether the completion block is shown.
    bool showAmountComplete = false;
};
