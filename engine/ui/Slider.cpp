/*
 * Keeps a value inside its range and mirrors it in the fill's anchors. Every setter ends in Apply,
 * which constrains and stores the value, updates the fill and only then raises the event, so
 * listeners read the new state. Loading bypasses Apply: Reflect constrains the value silently and
 * Awake sets the fill.
 */
#include "engine/ui/Slider.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/Mathf.h"
#include "engine/ui/RectTransform.h"

#include <cmath>

namespace Engine {

void Slider::SetMinValue(float newMin) {
    minValue = newMin;
    Apply(value, true);
}

void Slider::SetMaxValue(float newMax) {
    maxValue = newMax;
    Apply(value, true);
}

void Slider::SetWholeNumbers(bool on) {
    wholeNumbers = on;
    Apply(value, true);
}

void Slider::SetValue(float newValue) { Apply(newValue, true); }

void Slider::SetValueWithoutNotify(float newValue) { Apply(newValue, false); }

float Slider::NormalizedValue() const { return Mathf::InverseLerp(minValue, maxValue, value); }

float Slider::Constrained(float candidate) const {
    const float clamped = Mathf::Clamp(candidate, Mathf::Min(minValue, maxValue), Mathf::Max(minValue, maxValue));
    return wholeNumbers ? std::round(clamped) : clamped;
}

void Slider::Apply(float newValue, bool notify) {
    const float constrained = Constrained(newValue);
    const bool changed = constrained != value;
    value = constrained;
    // Runs even when the value is unchanged, because the range may have moved: value 8 in 0..10
    // fills 0.8, and raising the maximum to 20 makes that 0.4 without an event.
    UpdateFill();
    if (changed && notify) OnValueChanged.Raise(value);
}

void Slider::UpdateFill() const {
    RectTransform* fill = FillRect.TryGet();
    if (!fill) return;
    const float normalized = NormalizedValue();
    fill->SetAnchorMin({0.0f, fill->AnchorMin().y});
    fill->SetAnchorMax({normalized, fill->AnchorMax().y});
}

// The fill rectangle is only resolved once the object's references are.
void Slider::Awake() { UpdateFill(); }

void Slider::Reflect(FieldVisitor& v) {
    v.Field("minValue", minValue);
    v.Field("maxValue", maxValue);
    v.Field("wholeNumbers", wholeNumbers);
    v.Field("value", value);
    v.Field("FillRect", FillRect);
    v.Field("OnValueChanged", OnValueChanged);
    // Has to follow the fields above, as it needs the loaded range and rounding flag.
    value = Constrained(value);  // content may write any number; nobody listens yet
}

}  // namespace Engine
