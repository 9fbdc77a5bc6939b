/*
 * Visits a gradient entry, first creating an absent gradient because the visitor needs an object.
 */
#include "game/skins/SkinGradient.h"

#include "engine/core/FieldVisitor.h"

void SkinGradient::Reflect(Engine::FieldVisitor& visitor) {
    visitor.Field("SkinTag", SkinTag);
    if (!Gradient) Gradient = std::make_shared<Engine::Gradient>();
    visitor.Field("Gradient", *Gradient);
}
