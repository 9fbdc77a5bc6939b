#pragma once

#include "engine/core/Rect.h"
#include "engine/core/Vector2.h"
#include "engine/render/UiVertex.h"

#include <span>

namespace UiTesting {

// Measures of a triangle list in screen pixels.
struct MeshProbe {
    // The smallest rectangle holding every position; empty for no vertex.
    static Engine::Rect Bounds(std::span<const Engine::UiVertex> vertices);
    // The same for texture coordinates.
    static Engine::Rect UvBounds(std::span<const Engine::UiVertex> vertices);
    // The area the triangles cover, counting overlaps twice.
    static float Area(std::span<const Engine::UiVertex> vertices);
    // The centre of that area.
    static Engine::Vector2 Centroid(std::span<const Engine::UiVertex> vertices);
};

}  // namespace UiTesting
