#pragma once

#include "engine/render/Renderer.h"

namespace Engine {

// Draws one of the built-in meshes, each a unit shape centred on the object (the
// box, sphere, capsule and cylinder one unit across; the capsule and cylinder two
// units tall along Y; the plane ten units square facing +Y; the quad one unit
// square facing -Z), with the renderer's materials.
class MeshRenderer : public Renderer {
public:
    enum class Primitive { Box, Sphere, Capsule, Cylinder, Plane, Quad };

    Primitive Mesh = Primitive::Box;

    void Reflect(FieldVisitor& v) override;
};

}  // namespace Engine
