/*
 * Flips the graphic module of each listed setter between two colour tags. Each graphic is judged
 * by its own current tag, so two graphics on opposite tags swap instead of aligning.
 */
#include "game/skins/SkinSetterGroupGraphic.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/TypeRegistry.h"
#include "game/skins/SkinSetter.h"

ENGINE_REGISTER_TYPE(SkinSetterGroupGraphic);

void SkinSetterGroupGraphic::Toggle() {
    for (const Engine::Ref<SkinSetter>& setter : targetsSkinSetters) {
        if (!setter) continue;
        // Adds a graphic module to a setter that lists none.
        SkinSetterModuleGraphic& graphic = setter->GetModuleSafe<SkinSetterModuleGraphic>();
        graphic.SetColorType(graphic.ColorType() == skinColorTypeTwo ? skinColorTypeOne : skinColorTypeTwo);
    }
}

void SkinSetterGroupGraphic::Reflect(Engine::FieldVisitor& visitor) {
    SkinSetterGroup::Reflect(visitor);
    visitor.Field("skinColorTypeOne", skinColorTypeOne);
    visitor.Field("skinColorTypeTwo", skinColorTypeTwo);
}
