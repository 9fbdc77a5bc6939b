/*
 * Refills the stored list of setters from the object's subtree. Derived groups toggle that list,
 * so a setter added later is left out until Initialize runs again.
 */
#include "game/skins/SkinSetterGroup.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "game/skins/SkinSetter.h"

ENGINE_REGISTER_TYPE(SkinSetterGroup);
ENGINE_REGISTER_METHOD(SkinSetterGroup, Initialize);
ENGINE_REGISTER_METHOD(SkinSetterGroup, Toggle);

void SkinSetterGroup::Initialize() {
    targetsSkinSetters.clear();
    GetSceneObject().GetComponentsInChildren(targetsSkinSetters, true);
}

void SkinSetterGroup::Reflect(Engine::FieldVisitor& visitor) { visitor.Field("targetsSkinSetters", targetsSkinSetters); }
