#pragma once

namespace Engine {

class FieldVisitor;

// The opacity a gradient has at one time (0..1).
struct GradientAlphaKey {
    float Alpha = 1.0f;
    float Time = 0.0f;

    void Reflect(FieldVisitor& v);
    friend bool operator==(const GradientAlphaKey&, const GradientAlphaKey&) = default;
};

}  // namespace Engine
