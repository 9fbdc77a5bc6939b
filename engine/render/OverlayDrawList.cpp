/*
 * Collects triangles in one vertex list and describes them by batches, each a run of consecutive
 * vertices with the same texture settings.
 */
#include "engine/render/OverlayDrawList.h"

#include <stdexcept>

namespace Engine {

void OverlayDrawList::Clear() {
    vertices.clear();
    batches.clear();
}

void OverlayDrawList::AddTriangles(std::span<const UiVertex> triangles, const Texture2D* texture, bool alphaOnly) {
    if (triangles.size() % 3 != 0)
        throw std::invalid_argument("OverlayDrawList: a triangle list needs a multiple of three vertices, got " +
                                    std::to_string(triangles.size()));
    if (triangles.empty()) return;
    const auto first = static_cast<std::uint32_t>(vertices.size());
    vertices.insert(vertices.end(), triangles.begin(), triangles.end());
    const auto count = static_cast<std::uint32_t>(triangles.size());
    // Only the last batch can grow, which keeps the drawing order: 6 vertices on A, 3 on B and 3
    // on A make three batches.
    if (!batches.empty() && batches.back().Texture == texture && batches.back().AlphaOnly == alphaOnly) {
        batches.back().VertexCount += count;
        return;
    }
    batches.push_back({texture, alphaOnly, first, count});
}

}  // namespace Engine
