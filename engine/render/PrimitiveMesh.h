#pragma once

#include "engine/core/Vector3.h"
#include "engine/render/MeshRenderer.h"

#include <cstdint>
#include <vector>

namespace Engine {

// The triangles of one built-in mesh, shaped as MeshRenderer describes. Front faces are
// wound so that cross(b - a, c - a) points along the outward normal.
class PrimitiveMesh {
public:
    struct Vertex {
        Vector3 Position;
        Vector3 Normal;
        // 0 at the bottom of the shape, 1 at its top: where a vertical gradient stands. The
        // flat plane runs it from its near edge (-Z) to its far edge.
        float Height = 0.0f;
    };

    std::vector<Vertex> Vertices;
    std::vector<std::uint16_t> Indices;
    // Of the sphere around the origin that holds every vertex, for culling.
    float BoundingRadius = 0.0f;
    // Encloses a volume, so the faces turned away from a light cast its whole shadow.
    bool Closed = false;

    // Built once per kind and kept for the life of the program.
    static const PrimitiveMesh& Of(MeshRenderer::Primitive kind);

private:
    static PrimitiveMesh Build(MeshRenderer::Primitive kind);
    void AddQuad(Vector3 origin, Vector3 right, Vector3 up, Vector3 normal);
    // A ring strip of a surface of revolution around Y: radius and height per row.
    void AddLathe(const std::vector<float>& radii, const std::vector<float>& heights,
                  const std::vector<Vector3>& profileNormals, int segments);
    void Finish(float bottom, float top, bool heightAlongZ);
};

}  // namespace Engine
