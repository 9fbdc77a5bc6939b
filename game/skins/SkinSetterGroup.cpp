/*
 * Collects the skin setters at and below an object for a subclass's Toggle to act on.
 */
#include "game/skins/SkinSetterGroup.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/SceneObject.h"
#include "game/skins/SkinSetter.h"

void SkinSetterGroup::Initialize() {
    // Emptied first, so setters from an earlier call do not linger.
    targetsSkinSetters.clear();
    GetSceneObject().GetComponentsInChildren(targetsSkinSetters, true);
}

void SkinSetterGroup::Reflect(Engine::FieldVisitor& visitor) {
    visitor.Field("targetsSkinSetters", targetsSkinSetters);
}
