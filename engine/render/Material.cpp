#include "engine/render/Material.h"

#include "engine/core/FieldVisitor.h"

#include <stdexcept>
#include <utility>

namespace Engine {

const MaterialColor* Material::Find(std::string_view propertyName) const {
    for (const MaterialColor& color : colors)
        if (color.Name == propertyName) return &color;
    return nullptr;
}

MaterialColor* Material::Find(std::string_view propertyName) {
    return const_cast<MaterialColor*>(std::as_const(*this).Find(propertyName));
}

bool Material::HasProperty(std::string_view propertyName) const { return Find(propertyName) != nullptr; }

Color Material::GetColor(std::string_view propertyName) const {
    const MaterialColor* color = Find(propertyName);
    return color ? color->Value : Color::Clear();
}

void Material::SetColor(std::string_view propertyName, Color value) {
    if (MaterialColor* color = Find(propertyName)) {
        color->Value = value;
        return;
    }
    colors.push_back({std::string(propertyName), value});
}

std::unique_ptr<Material> Material::Instantiate() const {
    auto copy = std::make_unique<Material>();
    copy->SetName(GetName() + " (Instance)");
    copy->Shader = Shader;
    copy->Transparent = Transparent;
    copy->colors = colors;
    return copy;
}

void Material::Reflect(FieldVisitor& v) {
    v.Field("Shader", Shader);
    v.Field("Transparent", Transparent);
    v.Field("Colors", colors);
}

void Material::OnLoaded() {
    for (std::size_t i = 0; i < colors.size(); ++i)
        for (std::size_t j = 0; j < i; ++j)
            if (colors[i].Name == colors[j].Name)
                throw std::invalid_argument("The colour \"" + colors[i].Name + "\" is listed twice");
}

}  // namespace Engine
