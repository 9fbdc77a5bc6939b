#pragma once

#include "engine/core/Color32.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/core/Vector4.h"

#include <cstdint>

namespace Engine {

// How the overlay colours a corner: by its texture, by the texture's alpha as coverage (a font
// atlas), by its colour alone, or by its colour within a rounded box (see UiVertex::Shape). The
// draw list sets the first three, so that triangles of every kind share a batch; a graphic marks
// its shape corners, which stay shapes while they sample no texture.
enum class UiShading : std::uint8_t { Textured, Coverage, Plain, Shape };

// One corner of a UI triangle, in screen pixels (origin bottom-left). Mesh effects rewrite
// position and colour and carry the other attributes along unchanged.
struct UiVertex {
    Vector3 Position;
    Color32 Color{255, 255, 255, 255};
    Vector2 Uv0;
    Vector3 Normal{0.0f, 0.0f, -1.0f};
    Vector4 Tangent{1.0f, 0.0f, 0.0f, -1.0f};
    // Shape corners only: Uv0 is the corner's point in the box's frame (canvas units, the box's
    // centre at 0), and this the box's half width and height, its corner radius and its edge: a
    // ring that wide when positive, a blur that wide when negative (a soft shadow), filled with
    // an anti-aliased edge at 0. The rounded box is evaluated per pixel, so it stays sharp at any
    // scale and costs no texture.
    Vector4 Shape{0.0f, 0.0f, 0.0f, 0.0f};
    UiShading Shading = UiShading::Textured;
};

}  // namespace Engine
