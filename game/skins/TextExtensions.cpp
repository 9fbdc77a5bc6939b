/*
 * Sets a text's outline color tag through the text module of its object's skin setter.
 */
#include "game/skins/TextExtensions.h"

#include "engine/ui/Text.h"
#include "game/skins/SkinSetter.h"

void TextExtensions::SkinSetOutlineColorType(Engine::Text& component, const SkinTag& tag) {
    SkinSetter::FoundOrAddedOn(component).GetModuleSafe<SkinSetterModuleText>().SetOutlineColorType(tag);
}
