/*
 * Checks the built-in meshes against their expected extents and makes sure their triangles are
 * wound the way their normals point. One parameterised test runs once for each Shape in the list
 * at the end, and a separate test fixes the direction of the two flat shapes. Nothing here draws;
 * the vertices and indices are examined directly.
 */
#include "engine/render/PrimitiveMesh.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>

namespace {

using Engine::MeshRenderer;
using Engine::PrimitiveMesh;
using Engine::Vector3;

// One expected mesh: the corners of its bounding box at scale 1, and the name that becomes part of
// the test's name.
struct Shape {
    MeshRenderer::Primitive Kind;
    const char* Name;
    Vector3 Min;
    Vector3 Max;
};

class PrimitiveMeshTest : public ::testing::TestWithParam<Shape> {};

TEST_P(PrimitiveMeshTest, HasTheDescribedSizeAndItsTrianglesFaceOutwards) {
    const Shape& shape = GetParam();
    const PrimitiveMesh& mesh = PrimitiveMesh::Of(shape.Kind);
    ASSERT_FALSE(mesh.Indices.empty());
    ASSERT_EQ(mesh.Indices.size() % 3, 0u);

    // Starting from the largest float and its negative, the first vertex replaces both bounds.
    Vector3 low{std::numeric_limits<float>::max(), std::numeric_limits<float>::max(),
                std::numeric_limits<float>::max()};
    Vector3 high = -low;
    for (const PrimitiveMesh::Vertex& vertex : mesh.Vertices) {
        low = Vector3::Min(low, vertex.Position);
        high = Vector3::Max(high, vertex.Position);
        EXPECT_NEAR(vertex.Normal.Magnitude(), 1, 1e-4f);
        EXPECT_GE(vertex.Height, -1e-5f);
        EXPECT_LE(vertex.Height, 1 + 1e-5f);
        // The radius is measured from the mesh's origin and must enclose each vertex. For the box,
        // whose corners lie at 0.5 on each axis, that takes at least 0.866.
        EXPECT_LE(vertex.Position.Magnitude(), mesh.BoundingRadius + 1e-5f);
    }
    for (int axis = 0; axis < 3; ++axis) {
        EXPECT_NEAR(low[axis], shape.Min[axis], 1e-4f) << "axis " << axis;
        EXPECT_NEAR(high[axis], shape.Max[axis], 1e-4f) << "axis " << axis;
    }
    // Front faces are wound so that the cross product of their edges points out of the shape,
    // the way its vertex normals point.
    for (std::size_t i = 0; i < mesh.Indices.size(); i += 3) {
        const PrimitiveMesh::Vertex& a = mesh.Vertices[mesh.Indices[i]];
        const PrimitiveMesh::Vertex& b = mesh.Vertices[mesh.Indices[i + 1]];
        const PrimitiveMesh::Vertex& c = mesh.Vertices[mesh.Indices[i + 2]];
        const Vector3 facing = Vector3::Cross(b.Position - a.Position, c.Position - a.Position);
        // The cross product's length is twice the triangle's area, so a value near zero means
        // corners that coincide or lie on one line, and no direction to test.
        ASSERT_GT(facing.Magnitude(), 1e-7f) << "triangle " << i / 3 << " has no area";
        // The three normals are added because on a curved shape they differ; a positive dot
        // product puts the facing within 90 degrees of their sum.
        ASSERT_GT(Vector3::Dot(facing, a.Normal + b.Normal + c.Normal), 0) << "triangle " << i / 3 << " faces inwards";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, PrimitiveMeshTest,
    ::testing::Values(Shape{MeshRenderer::Primitive::Box, "Box", {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
                      Shape{MeshRenderer::Primitive::Sphere, "Sphere", {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
                      Shape{MeshRenderer::Primitive::Capsule, "Capsule", {-0.5f, -1, -0.5f}, {0.5f, 1, 0.5f}},
                      Shape{MeshRenderer::Primitive::Cylinder, "Cylinder", {-0.5f, -1, -0.5f}, {0.5f, 1, 0.5f}},
                      Shape{MeshRenderer::Primitive::Plane, "Plane", {-5, 0, -5}, {5, 0, 5}},
                      Shape{MeshRenderer::Primitive::Quad, "Quad", {-0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}}),
    [](const ::testing::TestParamInfo<Shape>& test) { return std::string(test.param.Name); });

// A flat shape has no outside, so the test above would pass even with winding and normals both
// reversed. The direction is therefore pinned here.
TEST(PrimitiveMeshFacingTest, ThePlaneFacesUpAndTheQuadFacesBack) {
    EXPECT_EQ(PrimitiveMesh::Of(MeshRenderer::Primitive::Plane).Vertices[0].Normal, Vector3::Up());
    EXPECT_EQ(PrimitiveMesh::Of(MeshRenderer::Primitive::Quad).Vertices[0].Normal, Vector3::Back());
}

}  // namespace
