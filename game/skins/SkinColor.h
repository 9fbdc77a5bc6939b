#pragma once

#include "engine/core/Color.h"
#include "game/skins/SkinTag.h"

// A skin's colour for one tag.
struct SkinColor {
    ::SkinTag SkinTag;
    Engine::Color Color;

    SkinColor() = default;
    SkinColor(::SkinTag tag, Engine::Color color) : SkinTag(std::move(tag)), Color(color) {}
    void SetColor(Engine::Color color) { Color = color; }

    // The colour is an object of "r", "g", "b" and "a".
    void Reflect(Engine::FieldVisitor& visitor);
};
