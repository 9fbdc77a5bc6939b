#pragma once

#include "engine/core/Ref.h"
#include "game/ui/ProgressSliderBase.h"

#include <vector>

class StageIndicatorBehaviour;

// The stage style of the progress strip: a row of marks, left to right, that fill one by one as
// the progress passes each stage's share of 100 percent. A falling progress empties nothing;
// every level set-up empties the marks and keeps as many as there are stages.
class StageProgressSlider : public ProgressSliderBase {
public:
    int StagesCount() const { return stagesCount; }
    // Changes the count only; SetStages also rebuilds the marks.
    void SetStagesCount(int value) { stagesCount = value; }
    // The whole percent, 0 to 100.
    float Fill() const { return static_cast<float>(fill); }
    // A fraction, clamped to 0..1 and kept as the nearest whole percent (halves to the even
    // one); then every completed stage's mark fills.
    void SetFill(float value);

    void SetStages(int newStagesCount);
    // Percent per stage, in whole numbers; 0 without stages.
    int GetFillStep() const;
    void Initialize() override;

    const std::vector<Engine::Ref<StageIndicatorBehaviour>>& Indicators() const { return indicators; }

    void Reflect(Engine::FieldVisitor& v) override;

private:
    void UpdateProgress();

    int stagesCount = 3;
    float markFillTime = 0.25f;
    std::vector<Engine::Ref<StageIndicatorBehaviour>> indicators;
    int fill = 0;
};
