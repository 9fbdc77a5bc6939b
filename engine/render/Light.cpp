/*
 * Lists a light's settings for visitors, pairing the type and shadow choices with names.
 */
#include "engine/render/Light.h"

#include "engine/core/FieldVisitor.h"

namespace Engine {

void Light::Reflect(FieldVisitor& v) {
    v.Enum("Type", Type,
           {{"Directional", static_cast<int>(Kind::Directional)}, {"Point", static_cast<int>(Kind::Point)}});
    // This key starts in lower case, as "color" does below, unlike the other keys here.
    v.Enum("shadows", Shadows,
           {{"None", static_cast<int>(ShadowKind::None)},
            {"Hard", static_cast<int>(ShadowKind::Hard)},
            {"Soft", static_cast<int>(ShadowKind::Soft)}});
    v.Field("color", color);
    v.Field("Intensity", Intensity);
    v.Field("Range", Range);
}

}  // namespace Engine
