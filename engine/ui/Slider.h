#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/BindableEvent.h"
#include "engine/core/Ref.h"

namespace Engine {

class RectTransform;

// A value between a minimum and a maximum, shown by a fill rectangle that grows from
// the left: the fill's horizontal anchors run from 0 to the normalised value.
class Slider : public Behaviour {
public:
    Ref<RectTransform> FillRect;
    // Raised with the new value whenever SetValue (or a new range) changes it.
    BindableEvent<float> OnValueChanged;

    float MinValue() const { return minValue; }
    float MaxValue() const { return maxValue; }
    // Both re-clamp the value, which notifies when it changes.
    void SetMinValue(float value);
    void SetMaxValue(float value);
    bool WholeNumbers() const { return wholeNumbers; }
    // Rounds the value when switched on.
    void SetWholeNumbers(bool value);

    float Value() const { return value; }
    // Clamped to the range (a reversed range clamps the same way) and rounded to a
    // whole number when asked; notifies only when the value changes.
    void SetValue(float newValue);
    void SetValueWithoutNotify(float newValue);
    // The value's place in the range, 0..1.
    float NormalizedValue() const;

    void Awake() override;
    void Reflect(FieldVisitor& v) override;

private:
    float Constrained(float candidate) const;
    void Apply(float newValue, bool notify);
    void UpdateFill() const;

    float minValue = 0.0f;
    float maxValue = 1.0f;
    bool wholeNumbers = false;
    float value = 0.0f;
};

}  // namespace Engine
