#pragma once

#include "engine/core/Color32.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/core/Vector4.h"

#include <cstdint>

namespace Engine {

// How the overlay colours a corner: by its texture, by the texture's alpha as coverage (a font
// atlas) or by its colour alone. The draw list sets it, so that triangles of every kind share a batch.
enum class UiShading : std::uint8_t { Textured, Coverage, Plain };

// One corner of a UI triangle, in screen pixels (origin bottom-left). Mesh effects rewrite
// position and colour and carry the other attributes along unchanged.
struct UiVertex {
    Vector3 Position;
    Color32 Color{255, 255, 255, 255};
    Vector2 Uv0;
    Vector3 Normal{0.0f, 0.0f, -1.0f};
    Vector4 Tangent{1.0f, 0.0f, 0.0f, -1.0f};
    UiShading Shading = UiShading::Textured;
};

}  // namespace Engine
