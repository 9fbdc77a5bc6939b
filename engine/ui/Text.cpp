#include "engine/ui/Text.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/TypeRegistry.h"

ENGINE_REGISTER_TYPE(Engine::Text);

namespace Engine {

void Text::Reflect(FieldVisitor& v) {
    Graphic::Reflect(v);
    v.Field("text", text);
    v.Field("FontSize", FontSize);
    v.Enum("Alignment", Alignment,
           {{"UpperLeft", static_cast<int>(Anchor::UpperLeft)},
            {"UpperCenter", static_cast<int>(Anchor::UpperCenter)},
            {"UpperRight", static_cast<int>(Anchor::UpperRight)},
            {"MiddleLeft", static_cast<int>(Anchor::MiddleLeft)},
            {"MiddleCenter", static_cast<int>(Anchor::MiddleCenter)},
            {"MiddleRight", static_cast<int>(Anchor::MiddleRight)},
            {"LowerLeft", static_cast<int>(Anchor::LowerLeft)},
            {"LowerCenter", static_cast<int>(Anchor::LowerCenter)},
            {"LowerRight", static_cast<int>(Anchor::LowerRight)}});
    v.Field("BestFit", BestFit);
    v.Field("BestFitMinSize", BestFitMinSize);
    v.Field("BestFitMaxSize", BestFitMaxSize);
    v.Field("OutlineColor", OutlineColor);
}

}  // namespace Engine
