#pragma once

#include "engine/render/Gradient.h"
#include "game/skins/SkinTag.h"

#include <memory>

// A skin's gradient for one tag. Gradients are shared: several skins and components may hold one.
struct SkinGradient {
    ::SkinTag SkinTag;
    std::shared_ptr<Engine::Gradient> Gradient;

    SkinGradient() = default;
    SkinGradient(::SkinTag tag, std::shared_ptr<Engine::Gradient> gradient)
        : SkinTag(std::move(tag)), Gradient(std::move(gradient)) {}

    // An absent gradient is written, and so read back, as a gradient of the default keys, which is
    // what a skin returns for it anyway.
    void Reflect(Engine::FieldVisitor& visitor);
};
