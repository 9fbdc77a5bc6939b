/*
 * Builds the vertices and indices of the engine's basic shapes, once each, and hands out shared
 * references to them. Build assembles a shape from flat quads (AddQuad) and from profiles turned
 * around the vertical axis (AddLathe), then calls Finish, which needs all vertices in place. Both
 * helpers append to the same lists and offset their indices by the vertices already there, so a
 * shape can combine several pieces. Indices have 16 bits, which limits a mesh to 65536 vertices.
 */
#include "engine/render/PrimitiveMesh.h"

#include "engine/core/Mathf.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <stdexcept>

namespace Engine {

namespace {

// Enough for smooth silhouettes at the sizes the game draws them, and few enough to stay cheap.
constexpr int ROUND_SEGMENTS = 20;
// Bands from the bottom pole to the top one. Both row counts must be even, because Build splits
// the profile at rows / 2 and expects the equator there.
constexpr int SPHERE_ROWS = 12;
constexpr int CAP_ROWS = 6;

}  // namespace

const PrimitiveMesh& PrimitiveMesh::Of(MeshRenderer::Primitive kind) {
    // Built at the first call and kept for the rest of the program, so the returned references
    // stay valid. The order must match the enum's values, since the kind is used as the index; a
    // value past the end makes at() throw.
    static const std::array<PrimitiveMesh, 6> MESHES = {
        Build(MeshRenderer::Primitive::Box),     Build(MeshRenderer::Primitive::Sphere),
        Build(MeshRenderer::Primitive::Capsule), Build(MeshRenderer::Primitive::Cylinder),
        Build(MeshRenderer::Primitive::Plane),   Build(MeshRenderer::Primitive::Quad)};
    return MESHES.at(static_cast<std::size_t>(kind));
}

PrimitiveMesh PrimitiveMesh::Build(MeshRenderer::Primitive kind) {
    PrimitiveMesh mesh;
    switch (kind) {
        case MeshRenderer::Primitive::Box: {
            const std::array<Vector3, 6> normals = {Vector3::Right(), Vector3::Left(),    Vector3::Up(),
                                                    Vector3::Down(),  Vector3::Forward(), Vector3::Back()};
            for (const Vector3& normal : normals) {
                // Any direction not parallel to the normal will do; a parallel one would make the
                // cross product below zero and the face flat.
                const Vector3 across = std::abs(normal.y) > 0.5f ? Vector3::Right() : Vector3::Up();
                const Vector3 other = Vector3::Cross(normal, across);
                // Starts at a corner of the face. For the normal (1, 0, 0), across is (0, 1, 0)
                // and other is (0, 0, 1), so the face runs from (0.5, -0.5, -0.5) to (0.5, 0.5,
                // 0.5). Faces share no vertices, which keeps the edges hard.
                mesh.AddQuad(normal * 0.5f - across * 0.5f - other * 0.5f, across, other, normal);
            }
            mesh.Finish(-0.5f, 0.5f, false);
            break;
        }
        case MeshRenderer::Primitive::Sphere:
        case MeshRenderer::Primitive::Capsule: {
            // One profile from the bottom pole to the top one; the capsule's hemispheres sit
            // half a unit above and below the middle.
            const bool capsule = kind == MeshRenderer::Primitive::Capsule;
            const float stretch = capsule ? 0.5f : 0.0f;
            const int rows = capsule ? CAP_ROWS : SPHERE_ROWS;
            std::vector<float> radii, heights;
            std::vector<Vector3> normals;
            // The capsule keeps its equator in both halves, at heights -0.5 and 0.5, and the band
            // between the two rings is its straight wall. That makes 8 profile points for the
            // capsule and 13 for the sphere.
            for (int half = 0; half < 2; ++half) {
                const int first = half == 0 ? 0 : rows / 2;
                const int last = half == 0 ? rows / 2 : rows;
                for (int row = first; row <= last; ++row) {
                    if (!capsule && half == 1 && row == first) continue;  // the sphere's equator once
                    // Runs from -90 to 90 degrees: row 0 is the bottom pole, row rows / 2 the
                    // equator.
                    const float angle = Mathf::PI * (static_cast<float>(row) / static_cast<float>(rows) - 0.5f);
                    const float offset = half == 0 ? -stretch : stretch;
                    radii.push_back(0.5f * std::cos(angle));
                    heights.push_back(0.5f * std::sin(angle) + offset);
                    normals.push_back({std::cos(angle), std::sin(angle), 0.0f});
                }
            }
            mesh.AddLathe(radii, heights, normals, ROUND_SEGMENTS);
            mesh.Finish(-0.5f - stretch, 0.5f + stretch, false);
            break;
        }
        case MeshRenderer::Primitive::Cylinder:
            // Three separate pieces, so the rims have their own vertices for cap and wall and the
            // edge stays sharp. The profile's direction decides which way faces point: the bottom
            // cap runs from centre to rim, the top cap from rim to centre.
            mesh.AddLathe({0.0f, 0.5f}, {-1.0f, -1.0f}, {Vector3::Down(), Vector3::Down()}, ROUND_SEGMENTS);
            mesh.AddLathe({0.5f, 0.5f}, {-1.0f, 1.0f}, {Vector3::Right(), Vector3::Right()}, ROUND_SEGMENTS);
            mesh.AddLathe({0.5f, 0.0f}, {1.0f, 1.0f}, {Vector3::Up(), Vector3::Up()}, ROUND_SEGMENTS);
            mesh.Finish(-1.0f, 1.0f, false);
            break;
        case MeshRenderer::Primitive::Plane:
            mesh.AddQuad({-5.0f, 0.0f, -5.0f}, {10.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 10.0f}, Vector3::Up());
            // The plane has no extent in y, so its height is measured along z.
            mesh.Finish(-5.0f, 5.0f, true);
            break;
        case MeshRenderer::Primitive::Quad:
            mesh.AddQuad({-0.5f, -0.5f, 0.0f}, Vector3::Right(), Vector3::Up(), Vector3::Back());
            mesh.Finish(-0.5f, 0.5f, false);
            break;
        default: throw std::invalid_argument("Unknown primitive mesh " + std::to_string(static_cast<int>(kind)));
    }
    // The plane and the quad are single sheets that enclose no volume.
    mesh.Closed = kind != MeshRenderer::Primitive::Plane && kind != MeshRenderer::Primitive::Quad;
    return mesh;
}

void PrimitiveMesh::AddQuad(Vector3 origin, Vector3 right, Vector3 up, Vector3 normal) {
    const auto first = static_cast<std::uint16_t>(Vertices.size());
    for (const Vector3& corner : {origin, origin + right, origin + up, origin + right + up})
        Vertices.push_back({corner, normal});
    // Picks the winding whose cross product points along the normal, whichever way the caller's
    // edges turn. The plane's edges (10, 0, 0) and (0, 0, 10) cross to (0, -100, 0), against its
    // upward normal, so b and c are swapped and the corners go 0, 2, 1 and 1, 2, 3.
    const bool alongNormal = Vector3::Dot(Vector3::Cross(right, up), normal) > 0;
    const std::uint16_t b = alongNormal ? 1 : 2, c = alongNormal ? 2 : 1;
    for (const std::uint16_t corner : {std::uint16_t{0}, b, c, c, b, std::uint16_t{3}})
        Indices.push_back(static_cast<std::uint16_t>(first + corner));
}

// Turns a profile around the y axis, one ring of vertices per profile point. The three lists must
// be equally long, and a profile normal holds its outward part in x and its upward part in y.
void PrimitiveMesh::AddLathe(const std::vector<float>& radii, const std::vector<float>& heights,
                             const std::vector<Vector3>& profileNormals, int segments) {
    const auto first = static_cast<std::uint16_t>(Vertices.size());
    // With the repeated column, the faces below can use column + 1 without wrapping around: 20
    // segments give 21 vertices a ring.
    const int columns = segments + 1;  // the seam's column twice
    for (std::size_t row = 0; row < radii.size(); ++row)
        for (int column = 0; column < columns; ++column) {
            const float angle = 2.0f * Mathf::PI * static_cast<float>(column) / static_cast<float>(segments);
            const float c = std::cos(angle), s = std::sin(angle);
            const Vector3& n = profileNormals[row];
            // Position and normal turn by the same angle: at a quarter turn, the profile normal
            // (1, 0, 0) becomes (0, 0, 1).
            Vertices.push_back(
                {{radii[row] * c, heights[row], radii[row] * s}, Vector3{n.x * c, n.y, n.x * s}.Normalized()});
        }
    const auto at = [&](std::size_t row, int column) {
        return static_cast<std::uint16_t>(first + row * static_cast<std::size_t>(columns) +
                                          static_cast<std::size_t>(column));
    };
    for (std::size_t row = 0; row + 1 < radii.size(); ++row)
        for (int column = 0; column < segments; ++column) {
            // Going up the profile, then around: cross(up, around) points outward.
            const std::uint16_t a = at(row, column), b = at(row + 1, column), c = at(row, column + 1),
                                d = at(row + 1, column + 1);
            // A ring of zero radius is a single point, so the triangle with two corners on it
            // would have no area. Next to a pole, each segment therefore gets one triangle instead
            // of two.
            if (radii[row] > 0) Indices.insert(Indices.end(), {a, b, c});
            if (radii[row + 1] > 0) Indices.insert(Indices.end(), {c, b, d});
        }
}

// Scales each vertex's height to 0 at the bottom and 1 at the top, so the two must differ. The
// bounding radius is measured from the origin, not from the shape's centre: about 0.866 for the
// box, 1 for the capsule.
void PrimitiveMesh::Finish(float bottom, float top, bool heightAlongZ) {
    for (Vertex& vertex : Vertices) {
        const float along = heightAlongZ ? vertex.Position.z : vertex.Position.y;
        vertex.Height = (along - bottom) / (top - bottom);
        BoundingRadius = std::max(BoundingRadius, vertex.Position.Magnitude());
    }
}

}  // namespace Engine
