#pragma once

#include "engine/core/BindableEvent.h"
#include "engine/core/Ref.h"
#include "game/ui/IProgressSlider.h"
#include "game/ui/ProgressSliderBase.h"

namespace Engine {
class Slider;
}

// The plain style of the progress strip: a slider control that shows the fill, 0 to 1.
class FillProgressSlider : public ProgressSliderBase, public IProgressSlider {
public:
    float Fill() const override { return fill; }
    // Clamped to 0..1 and shown; every write that reaches 1 raises onFilled.
    void SetFill(float value) override;
    Engine::BindableEvent<>& OnFilled() { return onFilled; }

    void Reflect(Engine::FieldVisitor& v) override;

private:
    Engine::Ref<Engine::Slider> slider;
    Engine::BindableEvent<> onFilled;
    float fill = 0.75f;
};
