/*
 * Hands the manager's four tag containers to a field visitor, each under its member's own name,
 * and does nothing else.
 */
#include "game/skins/SkinsTagManager.h"

#include "engine/core/FieldVisitor.h"

void SkinsTagManager::Reflect(Engine::FieldVisitor& visitor) {
    visitor.Field("allSkinTagsContainer", allSkinTagsContainer);
    visitor.Field("colorSkinTagsContainer", colorSkinTagsContainer);
    visitor.Field("gradientSkinTagsContainer", gradientSkinTagsContainer);
    visitor.Field("spriteSkinTagsContainer", spriteSkinTagsContainer);
}
