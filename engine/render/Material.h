#pragma once

#include "engine/core/Color.h"
#include "engine/core/DataAsset.h"
#include "engine/render/MaterialColor.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

// How a surface is drawn: a shader by name and the shader's named colour properties.
// A data asset shared by every renderer that names it; a renderer that needs colours of
// its own asks for its instance (Renderer::Material) instead of writing the asset.
//
// In content (materials/*.json):
//   {"type": "Material", "Shader": "Shader Graphs/Gradient", "Transparent": false,
//    "Colors": [{"Name": "_TopColor", "Value": "#FF8000"}, {"Name": "_BottomColor", "Value": [0, 0, 1, 1]}]}
class Material final : public DataAsset {
public:
    std::string Shader;
    // Drawn after the opaque geometry, blended by alpha.
    bool Transparent = false;

    bool HasProperty(std::string_view name) const;
    // Transparent black for a property the material does not have.
    Color GetColor(std::string_view name) const;
    // Adds the property when the material does not have it yet.
    void SetColor(std::string_view name, Color value);
    const std::vector<MaterialColor>& Colors() const { return colors; }

    // A copy with the same shader and properties, owned by the caller and named
    // "<name> (Instance)".
    std::unique_ptr<Material> Instantiate() const;

    void Reflect(FieldVisitor& v) override;
    // Throws std::invalid_argument when two colours share a name.
    void OnLoaded() override;

private:
    const MaterialColor* Find(std::string_view name) const;
    MaterialColor* Find(std::string_view name);

    std::vector<MaterialColor> colors;
};

}  // namespace Engine
