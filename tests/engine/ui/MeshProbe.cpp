/*
 * Reduces a triangle list to a few numbers that tests can compare without knowing the order of its
 * vertices. The two bounds share one scan that differs only in which pair of floats it reads, and
 * area and centroid both step through the vertices in threes using the same triangle formula.
 */
#include "MeshProbe.h"

#include <algorithm>
#include <cmath>

namespace UiTesting {

namespace {

Engine::Vector2 Xy(const Engine::UiVertex& v) { return {v.Position.x, v.Position.y}; }

// Half the cross product of two edges. The absolute value makes the winding irrelevant: (0,0),
// (2,0), (0,2) gives 2 in either order.
float TriangleArea(Engine::Vector2 a, Engine::Vector2 b, Engine::Vector2 c) {
    return std::fabs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5f;
}

template <class Read>
Engine::Rect BoundsOf(std::span<const Engine::UiVertex> vertices, Read read) {
    if (vertices.empty()) return {};
    // Starting from the first vertex, and not from zero, keeps the origin out of the rectangle
    // unless a vertex lies there.
    Engine::Vector2 min = read(vertices[0]), max = min;
    for (const Engine::UiVertex& v : vertices) {
        min = Engine::Vector2::Min(min, read(v));
        max = Engine::Vector2::Max(max, read(v));
    }
    return Engine::Rect::MinMaxRect(min.x, min.y, max.x, max.y);
}

}  // namespace

Engine::Rect MeshProbe::Bounds(std::span<const Engine::UiVertex> vertices) { return BoundsOf(vertices, Xy); }

Engine::Rect MeshProbe::UvBounds(std::span<const Engine::UiVertex> vertices) {
    return BoundsOf(vertices, [](const Engine::UiVertex& v) { return v.Uv0; });
}

float MeshProbe::Area(std::span<const Engine::UiVertex> vertices) {
    float area = 0.0f;
    // Writing i + 2 on the left avoids the unsigned wrap that size() - 2 would have on an empty
    // list. Leftover vertices are skipped: with 7, the loop stops after the triangles at 0 and 3.
    for (std::size_t i = 0; i + 2 < vertices.size(); i += 3)
        area += TriangleArea(Xy(vertices[i]), Xy(vertices[i + 1]), Xy(vertices[i + 2]));
    return area;
}

Engine::Vector2 MeshProbe::Centroid(std::span<const Engine::UiVertex> vertices) {
    Engine::Vector2 weighted;
    float area = 0.0f;
    for (std::size_t i = 0; i + 2 < vertices.size(); i += 3) {
        const float a = TriangleArea(Xy(vertices[i]), Xy(vertices[i + 1]), Xy(vertices[i + 2]));
        // A triangle's centre is the mean of its corners. Weighting it by area keeps the result
        // independent of how the shape was split.
        weighted += (Xy(vertices[i]) + Xy(vertices[i + 1]) + Xy(vertices[i + 2])) * (a / 3.0f);
        area += a;
    }
    // A list without area has no centre, so it returns a default vector instead of dividing by
    // zero.
    return area > 0.0f ? weighted / area : Engine::Vector2();
}

}  // namespace UiTesting
