/*
 * Exposes a tag and its sprite to a field visitor.
 */
#include "game/skins/SkinSprite.h"

#include "engine/core/FieldVisitor.h"

void SkinSprite::Reflect(Engine::FieldVisitor& visitor) {
    visitor.Field("SkinTag", SkinTag);
    visitor.Field("Sprite", Sprite);
}
