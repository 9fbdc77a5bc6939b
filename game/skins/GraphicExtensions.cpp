/*
 * Forwards a colour tag to the graphic module of the object's skin setter.
 */
#include "game/skins/GraphicExtensions.h"

#include "engine/ui/Graphic.h"
#include "game/skins/SkinSetter.h"

void GraphicExtensions::SkinSetColorType(Engine::Graphic& component, const SkinTag& tag) {
    SkinSetter::FoundOrAddedOn(component).GetModuleSafe<SkinSetterModuleGraphic>().SetColorType(tag);
}
