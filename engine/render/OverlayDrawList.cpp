/*
 * Collects a frame's overlay triangles into one vertex list and merges neighbours into batches,
 * keeping the drawing order. Shading is stored per vertex, which lets untextured and textured
 * triangles share a batch.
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
    const UiShading shading = !texture ? UiShading::Plain : alphaOnly ? UiShading::Coverage : UiShading::Textured;
    // Rounded shapes keep their own shading when untextured; all other new vertices take the
    // call's.
    for (std::size_t i = first; i < vertices.size(); ++i)
        if (texture || vertices[i].Shading != UiShading::Shape) vertices[i].Shading = shading;
    const auto count = static_cast<std::uint32_t>(triangles.size());
    // Joins the last batch unless both name different textures: 6 plain vertices followed by 3 on
    // texture A give one batch of 9.
    if (!batches.empty() && (!texture || !batches.back().Texture || batches.back().Texture == texture)) {
        Batch& open = batches.back();
        // A batch that began untextured takes on the first texture that joins it.
        if (texture) open.Texture = texture;
        open.VertexCount += count;
        return;
    }
    batches.push_back({texture, first, count});
}

}  // namespace Engine
