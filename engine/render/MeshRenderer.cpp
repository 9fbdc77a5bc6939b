/*
 * Adds the choice of built-in mesh, paired with its name, to the fields the base renderer
 * reflects.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/core/FieldVisitor.h"

namespace Engine {

void MeshRenderer::Reflect(FieldVisitor& v) {
    // Without this call the base's own fields would be left out.
    Renderer::Reflect(v);
    v.Enum("Mesh", Mesh,
           {{"Box", static_cast<int>(Primitive::Box)},
            {"Sphere", static_cast<int>(Primitive::Sphere)},
            {"Capsule", static_cast<int>(Primitive::Capsule)},
            {"Cylinder", static_cast<int>(Primitive::Cylinder)},
            {"Plane", static_cast<int>(Primitive::Plane)},
            {"Quad", static_cast<int>(Primitive::Quad)}});
}

}  // namespace Engine
