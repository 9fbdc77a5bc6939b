#pragma once

#include "engine/core/Ref.h"
#include "engine/ui/Panel.h"

namespace Engine {
class Text;
}

// The screen before every level: open when the scene starts, it waits for a tap that starts
// the level, and shows the best score.
class StartPanel : public Engine::Panel {
public:
    Engine::Ref<Engine::Text> BestScoreText;

    // The start button: closes the panel, then starts the level.
    void OnClick();
    // "Best: 42". No hook calls it; the scene binds it to the panel's opening.
    void UpdateLayout();

    void Reflect(Engine::FieldVisitor& v) override;
};
