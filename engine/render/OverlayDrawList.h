#pragma once

#include "engine/core/Vector2.h"
#include "engine/render/UiVertex.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace Engine {

class Texture2D;

// The screen-space triangles drawn over the scene in one frame, in drawing order: the UI
// fills it, the render backend draws it with alpha blending and no depth test. Consecutive
// triangles on the same texture share one batch, and untextured ones (plain colours and rounded
// boxes) join whatever batch is open, so a backend draws a batch per call.
// Cleared every frame with its capacity kept, so a steady frame allocates nothing.
class OverlayDrawList {
public:
    struct Batch {
        // None: untextured (plain vertex colours).
        const Texture2D* Texture = nullptr;
        std::uint32_t FirstVertex = 0;
        std::uint32_t VertexCount = 0;
    };

    // Screen size in pixels the positions refer to.
    Vector2 ScreenSize;

    void Clear();
    // A triangle list: a multiple of three vertices. Alpha only: the texture's pixels hold coverage
    // in alpha alone (a font atlas) and the colour is the vertex's.
    void AddTriangles(std::span<const UiVertex> triangles, const Texture2D* texture = nullptr, bool alphaOnly = false);

    const std::vector<UiVertex>& Vertices() const { return vertices; }
    const std::vector<Batch>& Batches() const { return batches; }
    bool Empty() const { return vertices.empty(); }

private:
    std::vector<UiVertex> vertices;
    std::vector<Batch> batches;
};

}  // namespace Engine
