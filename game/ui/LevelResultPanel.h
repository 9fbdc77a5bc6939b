#pragma once

#include "engine/core/Event.h"
#include "engine/ui/Panel.h"

class LevelManager;

// The screen after a level, opened by one level event of the level manager (the win or the
// loss) and filled as it begins to open, so its texts are those of that moment. Its button
// completes the level and then opens the start panel, which so shows the next level's state.
class LevelResultPanel : public Engine::Panel {
public:
    void OnCloseClick();
    // Refreshes the texts from the level and score managers.
    virtual void UpdateLayout() = 0;

    void OnDestroy() override;

protected:
    using LevelEvent = Engine::Event<> LevelManager::*;
    explicit LevelResultPanel(LevelEvent openingEvent) : opensOn(openingEvent) {}

    // Opens the panel on its level event from then on.
    void OnInit() override;
    void OnOpen() override { UpdateLayout(); }

private:
    LevelEvent opensOn;
};
