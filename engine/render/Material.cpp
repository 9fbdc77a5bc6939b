/*
 * Keeps a material's colours in a list searched by name from the front. Names must be unique, or a
 * later duplicate would never be found: SetColor overwrites a match instead of adding to the list,
 * and OnLoaded rejects a list with repeats.
 */
#include "engine/render/Material.h"

#include "engine/core/FieldVisitor.h"

#include <stdexcept>
#include <utility>

namespace Engine {

const MaterialColor* Material::Find(std::string_view name) const {
    for (const MaterialColor& color : colors)
        if (color.Name == name) return &color;
    return nullptr;
}

MaterialColor* Material::Find(std::string_view name) {
    // The const overload does the search; the cast only gives back the write access this non-const
    // call already has.
    return const_cast<MaterialColor*>(std::as_const(*this).Find(name));
}

bool Material::HasProperty(std::string_view name) const { return Find(name) != nullptr; }

Color Material::GetColor(std::string_view name) const {
    const MaterialColor* color = Find(name);
    return color ? color->Value : Color::Clear();
}

void Material::SetColor(std::string_view name, Color value) {
    if (MaterialColor* color = Find(name)) {
        color->Value = value;
        return;
    }
    // Growing the list can move its elements, so pointers from an earlier Find may dangle
    // afterwards.
    colors.push_back({std::string(name), value});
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
