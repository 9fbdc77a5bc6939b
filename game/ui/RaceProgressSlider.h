#pragma once

#include "engine/core/BindableEvent.h"
#include "engine/core/Color.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"
#include "game/ui/IProgressSlider.h"
#include "game/ui/ProgressSliderBase.h"

#include <vector>

namespace Engine {
class RectTransform;
class SceneObject;
}  // namespace Engine

class RaceIndicatorBehaviour;

// The race style of the progress strip: a track on which every runner has a coloured mark at
// its own progress. The player registers with index 1 and a bot with 0; a runner beyond the
// marks placed under the slider gets a copy of the template. Every level set-up hides the marks
// and gives them back their default colour and the start of the track.
class RaceProgressSlider : public ProgressSliderBase, public IProgressSlider {
public:
    // Stored and returned only; the track shows the runners, not this.
    float Fill() const override { return fill; }
    void SetFill(float value) override { fill = value; }

    // Shows mark playerIndex in the colour at the progress, or, for an index beyond the marks,
    // appends a new mark (at the end of the list, whatever the index). Throws
    // std::invalid_argument for a negative index.
    void RegisterIndicator(int playerIndex, Engine::Color playerColor, float progress);
    // Moves a registered mark; an index without a mark is ignored, since runners of a scene
    // in another style, or that never registered, call this every frame.
    void UpdateIndicatorProgress(int playerIndex, float progress);
    // Along the width of the marks' parent; the progress is not clamped.
    Engine::Vector2 GetPositionFromProgress(float progress) const;
    void Initialize() override;

    const std::vector<Engine::Ref<RaceIndicatorBehaviour>>& Indicators() const { return indicators; }

    void Reflect(Engine::FieldVisitor& v) override;

protected:
    // Also from the first frame until destruction, enabled or not, so a hidden track starts
    // every level cleared too.
    void Start() override;
    void OnDestroy() override;

private:
    Engine::Ref<RaceIndicatorBehaviour> indicatorTemplate;
    Engine::Ref<Engine::RectTransform> indicatorsParent;
    Engine::Color defaultColor = Engine::Color::White();
    bool finishLineEnabled = true;
    Engine::Ref<Engine::SceneObject> finishLine;
    Engine::BindableEvent<> onFilled;
    float fill = 0.75f;
    std::vector<Engine::Ref<RaceIndicatorBehaviour>> indicators;
    bool followsLevelsSinceStart = false;
};
