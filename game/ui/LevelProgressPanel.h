#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Color.h"
#include "engine/core/Ref.h"

namespace Engine {
class Button;
class Text;
}  // namespace Engine

class FillProgressSlider;
class RaceProgressSlider;
class StageProgressSlider;

// The strip that shows the current and the next level number and the progress through the
// level in the scene's style: a fill bar, a race track with a mark per runner, or stage marks.
// The fill and stage styles follow the level tracker's progress; the runners report their own
// race progress. Not a panel of the panel framework: it is always shown. Two buttons step to
// the previous or next level in a development build.
class LevelProgressPanel : public Engine::Behaviour {
public:
    enum class ProgressSliderType { Stage = 0, Fill = 1, Race = 2 };

    // The panel created last in the world; absent before one is created. Instance() reads the
    // current world, for code outside any world.
    static Engine::Ref<LevelProgressPanel> Instance();
    static Engine::Ref<LevelProgressPanel> Instance(Engine::World& world);

    ProgressSliderType _ProgressSliderType() const { return progressSliderType; }
    // The style's fill: the stage slider's whole percent, or the fill or race slider's fraction.
    float Fill() const;
    void SetFill(float value);

    void FillFromLevelManager();
    // The level number and the next one.
    void ResetIndicators();
    // Only in the race style; the others have no marks.
    void RegisterRaceIndicator(int playerIndex, Engine::Color playerColor, float progress);
    // Moves a registered race mark; anything else is ignored, as runners call it every frame.
    void UpdateRaceIndicatorProgress(int playerIndex, float progress);
    // Development builds only: step the level, then restart it.
    void OnNextLevelClick();
    void OnPreviousLevelClick();

    void Reflect(Engine::FieldVisitor& v) override;

protected:
    // Becomes the Instance and shows the chosen style's slider only.
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    StageProgressSlider& Stage() const;
    FillProgressSlider& FillSlider() const;
    RaceProgressSlider& Race() const;
    // Shows the chosen slider and hides the other two that the scene has.
    void ShowOnly(Engine::Behaviour& chosen) const;

    ProgressSliderType progressSliderType = ProgressSliderType::Stage;
    Engine::Ref<StageProgressSlider> stageProgressSlider;
    Engine::Ref<FillProgressSlider> fillProgressSlider;
    Engine::Ref<RaceProgressSlider> raceProgressSlider;
    Engine::Ref<Engine::Text> currentLevelIndicator;
    Engine::Ref<Engine::Text> nextLevelIndicator;
    Engine::Ref<Engine::Button> previousLevelButtonDEBUG;
    Engine::Ref<Engine::Button> nextLevelButtonDEBUG;
};
