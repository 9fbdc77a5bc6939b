/*
 * Passes the configured text, place, template and optional colour to the pop-up manager.
 */
#include "game/ui/TextPopUpTrigger.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/Transform.h"
#include "game/core/Require.h"
#include "game/ui/PopUpManager.h"
#include "game/ui/TextPopUp.h"

#include <optional>

using Varidezeroz::Core::Require;

void TextPopUpTrigger::Show() {
    const Engine::Ref<PopUpManager> manager = PopUpManager::Instance(GetWorld());
    // In world space, an object at (2, 0, 5) with a Position of (0, 1, 0) asks for (2, 1, 5);
    // otherwise Position is passed on unchanged.
    const Engine::Vector3 at = Space == PopUpSpace::World ? GetTransform().Position() + Position : Position;
    Require(manager, *this, "PopUpManager")
        .PopUp(Space, Text, at, Require(Template, *this, "Template"),
               UseColor ? std::optional<Engine::Color>(Color) : std::nullopt);
}

void TextPopUpTrigger::Reflect(Engine::FieldVisitor& v) {
    v.Field("Text", Text);
    v.Enum("Space", Space, {{"World", 0}, {"Screen", 1}});
    v.Field("Position", Position);
    v.Field("Template", Template);
    v.Field("UseColor", UseColor);
    v.Field("Color", Color);
}
