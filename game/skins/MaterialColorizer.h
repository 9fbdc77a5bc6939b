#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Color32.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

// Colours generated objects by their pixel: bound in content to the pixel-image generator's
// per-object event, it sets "_BaseColor" of the object's renderer's own material instance.
class MaterialColorizer : public Engine::Behaviour {
public:
    static constexpr const char* BASE_COLOR_PROPERTY = "_BaseColor";

    // An object without a renderer or material is left alone.
    void Colorize(Engine::Color32 color, Engine::Ref<Engine::SceneObject> target);
};
