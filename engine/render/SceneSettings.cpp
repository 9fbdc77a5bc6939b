/*
 * Names each fog and ambient setting to a visitor; the mode table repeats FogMode's numbers, so a
 * new mode needs an entry in both.
 */
#include "engine/render/SceneSettings.h"

#include "engine/core/FieldVisitor.h"

namespace Engine {

void SceneSettings::Reflect(FieldVisitor& v) {
    v.Field("fog", Fog);
    v.Field("fogColor", FogColor);
    v.Enum("fogMode", Mode, {{"Linear", 1}, {"Exponential", 2}, {"ExponentialSquared", 3}});
    v.Field("fogDensity", FogDensity);
    v.Field("fogStartDistance", FogStartDistance);
    v.Field("fogEndDistance", FogEndDistance);
    v.Field("ambientLight", AmbientLight);
}

}  // namespace Engine
