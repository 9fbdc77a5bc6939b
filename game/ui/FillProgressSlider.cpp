/*
 * Keeps the clamped fill, passes it to the slider control and reports when it is full.
 */
#include "game/ui/FillProgressSlider.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/Mathf.h"
#include "engine/ui/Slider.h"
#include "game/core/Require.h"

void FillProgressSlider::SetFill(float value) {
    fill = Engine::Mathf::Clamp01(value);
    Varidezeroz::Core::Require(slider, *this, "slider").SetValue(fill);
    // Raised last, so listeners find both fill and slider already updated.
    if (fill >= 1.0f) onFilled.Raise();
}

void FillProgressSlider::Reflect(Engine::FieldVisitor& v) {
    v.Field("slider", slider);
    v.Field("onFilled", onFilled);
    v.Field("fill", fill);
}
