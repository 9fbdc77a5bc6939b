/*
 * Flips each listed setter's graphic module between two colour tags.
 */
#include "game/skins/SkinSetterGroupGraphic.h"

#include "engine/core/FieldVisitor.h"
#include "game/skins/SkinSetter.h"

void SkinSetterGroupGraphic::Toggle() {
    for (const Engine::Ref<SkinSetter>& setter : targetsSkinSetters) {
        if (!setter) continue;
        // Adds a graphic module to a setter that has none, so toggling can lengthen its module
        // list.
        SkinSetterModuleGraphic& graphic = setter->GetModuleSafe<SkinSetterModuleGraphic>();
        // Each graphic is judged by its own tag, so a mixed group swaps tags rather than becoming
        // uniform.
        graphic.SetColorType(graphic.ColorType() == skinColorTypeTwo ? skinColorTypeOne : skinColorTypeTwo);
    }
}

void SkinSetterGroupGraphic::Reflect(Engine::FieldVisitor& visitor) {
    SkinSetterGroup::Reflect(visitor);
    visitor.Field("skinColorTypeOne", skinColorTypeOne);
    visitor.Field("skinColorTypeTwo", skinColorTypeTwo);
}
