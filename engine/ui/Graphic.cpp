#include "engine/ui/Graphic.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/BaseMeshEffect.h"

namespace Engine {

void Graphic::SetVerticesDirty() {
    verticesDirty = true;
    ++contentRevision;
}

const std::vector<UiVertex>& Graphic::Mesh(Vector2 size, Vector2 pixelsPerUnit) {
    if (verticesDirty || size != builtSize || pixelsPerUnit != builtPixelsPerUnit || MeshOutdated()) {
        // Cleared, not freed: a rebuild of the same size allocates nothing.
        vertices.clear();
        PopulateMesh(vertices, size, pixelsPerUnit);
        RunMeshEffects();
        builtSize = size;
        builtPixelsPerUnit = pixelsPerUnit;
        verticesDirty = false;
    }
    return vertices;
}

void Graphic::RunMeshEffects() {
    for (const auto& component : GetSceneObject().Components())
        if (auto* effect = dynamic_cast<BaseMeshEffect*>(component.get()); effect && effect->IsActiveAndEnabled())
            effect->ModifyMesh(vertices);
}

void Graphic::PopulateMesh(std::vector<UiVertex>& out, Vector2 size, Vector2) { AddQuad(out, {0.0f, 0.0f}, size); }

void Graphic::AddQuad(std::vector<UiVertex>& out, Vector2 min, Vector2 max, Vector2 uvMin, Vector2 uvMax) const {
    const Color32 c = color;
    const UiVertex lowerLeft{{min.x, min.y, 0.0f}, c, {uvMin.x, uvMin.y}};
    const UiVertex upperLeft{{min.x, max.y, 0.0f}, c, {uvMin.x, uvMax.y}};
    const UiVertex upperRight{{max.x, max.y, 0.0f}, c, {uvMax.x, uvMax.y}};
    const UiVertex lowerRight{{max.x, min.y, 0.0f}, c, {uvMax.x, uvMin.y}};
    out.insert(out.end(), {lowerLeft, upperLeft, upperRight, upperRight, lowerRight, lowerLeft});
}

// Content may have written any field.
void Graphic::Reflect(FieldVisitor& v) {
    v.Field("color", color);
    SetVerticesDirty();
}

}  // namespace Engine
