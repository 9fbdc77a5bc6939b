#pragma once

#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "game/skins/SkinTag.h"

// A skin's sprite for one tag; the sprite may be absent.
struct SkinSprite {
    ::SkinTag SkinTag;
    Engine::Ref<Engine::Sprite> Sprite;

    SkinSprite() = default;
    SkinSprite(::SkinTag tag, Engine::Ref<Engine::Sprite> sprite)
        : SkinTag(std::move(tag)), Sprite(std::move(sprite)) {}

    void Reflect(Engine::FieldVisitor& visitor);
};
