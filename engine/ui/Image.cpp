#include "engine/ui/Image.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/Mathf.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/Sprite.h"

ENGINE_REGISTER_TYPE(Engine::Image);
ENGINE_REGISTER_METHOD(Engine::Image, SetFillAmount);

namespace Engine {

void Image::SetFillAmount(float value) { fillAmount = Mathf::Clamp01(value); }

void Image::Reflect(FieldVisitor& v) {
    Graphic::Reflect(v);
    v.Field("sprite", sprite);
    v.Enum("Type", Type, {{"Simple", static_cast<int>(Kind::Simple)}, {"Filled", static_cast<int>(Kind::Filled)}});
    v.Enum("FillMethod", FillMethod,
           {{"Horizontal", static_cast<int>(Fill::Horizontal)},
            {"Vertical", static_cast<int>(Fill::Vertical)},
            {"Radial360", static_cast<int>(Fill::Radial360)}});
    v.Field("FillOrigin", FillOrigin);
    v.Field("FillClockwise", FillClockwise);
    v.Field("fillAmount", fillAmount);
    SetFillAmount(fillAmount);  // content may write any number
}

}  // namespace Engine
