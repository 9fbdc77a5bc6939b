#pragma once

#include "engine/core/Color.h"

namespace Engine {

class FieldVisitor;

// Per-scene look that a scene file carries beside its objects: fog and ambient light.
struct SceneSettings {
    enum class FogMode { Linear = 1, Exponential = 2, ExponentialSquared = 3 };

    bool Fog = false;
    Color FogColor{0.5f, 0.5f, 0.5f, 1.0f};
    FogMode Mode = FogMode::ExponentialSquared;
    float FogDensity = 0.01f;
    float FogStartDistance = 0.0f;
    float FogEndDistance = 300.0f;
    Color AmbientLight{0.212f, 0.227f, 0.259f, 1.0f};

    void Reflect(FieldVisitor& v);
};

}  // namespace Engine
