/*
 * Checks that 4x4 matrices build, combine, invert and project as the rest of the math expects.
 * Expected values come from a separate route where possible, such as applying scale, rotation and
 * translation to a point by hand, or multiplying a matrix by its inverse. The projection tests fix
 * the view convention: the camera looks along -z, and the visible volume maps to -1 to 1 on each
 * axis, from near to far in z.
 */
#include "engine/core/Matrix4x4.h"

#include "MathExpect.h"

#include <gtest/gtest.h>

#include <cmath>

namespace Engine {
namespace {

using Testing::Near;

::testing::AssertionResult NearMatrix(const Matrix4x4& actual, const Matrix4x4& expected, float tolerance = 1e-4f) {
    // Compares element by element, but prints both whole matrices at the first mismatch, since a
    // single number rarely shows what went wrong.
    for (int i = 0; i < 16; ++i)
        if (std::fabs(actual.values[i] - expected.values[i]) > tolerance)
            return ::testing::AssertionFailure() << "\n"
                                                 << actual.ToString() << "\nis not near\n"
                                                 << expected.ToString();
    return ::testing::AssertionSuccess();
}

struct TrsCase {
    Vector3 position;
    Vector3 euler;
    Vector3 scale;
};

// From plain to awkward: nothing at all, a turn with an offset, all three parts with uneven scale,
// and a mirror, whose determinant is negative.
const TrsCase TRS_CASES[] = {
    {{0, 0, 0}, {0, 0, 0}, {1, 1, 1}},
    {{1, 2, 3}, {0, 90, 0}, {1, 1, 1}},
    {{-4, 0.5f, 10}, {30, -45, 60}, {2, 3, 0.5f}},
    {{0, 0, 0}, {0, 0, 0}, {-1, 1, 1}},
};

TEST(Matrix4x4Test, TrsAppliesScaleThenRotationThenTranslation) {
    const Vector3 p(1, -2, 0.5f);
    for (const TrsCase& c : TRS_CASES) {
        const Quaternion r = Quaternion::Euler(c.euler);
        const Matrix4x4 m = Matrix4x4::TRS(c.position, r, c.scale);
        // Worked out without a matrix. The mirror case, for example, turns (1, -2, 0.5) into (-1,
        // -2, 0.5).
        const Vector3 expected = r * Vector3::Scale(p, c.scale) + c.position;
        EXPECT_TRUE(Near(m.MultiplyPoint3x4(p), expected));
        EXPECT_TRUE(Near(m.MultiplyPoint(p), expected));
        // A vector is a direction, so the translation must not be added to it.
        EXPECT_TRUE(Near(m.MultiplyVector(p), r * Vector3::Scale(p, c.scale)));
    }
}

TEST(Matrix4x4Test, InverseUndoesTrs) {
    const Vector3 p(3, -1, 7);
    for (const TrsCase& c : TRS_CASES) {
        const Matrix4x4 m = Matrix4x4::TRS(c.position, Quaternion::Euler(c.euler), c.scale);
        const Matrix4x4 inv = m.Inverse();
        EXPECT_TRUE(NearMatrix(m * inv, Matrix4x4::Identity()));
        EXPECT_TRUE(NearMatrix(inv * m, Matrix4x4::Identity()));
        // Sends a point there and back, which also exercises the inverse through MultiplyPoint and
        // not just as a table of numbers.
        EXPECT_TRUE(Near(inv.MultiplyPoint(m.MultiplyPoint(p)), p));
    }
}

TEST(Matrix4x4Test, InverseOfProjectiveMatrix) {
    // The bottom row of a perspective matrix is not (0, 0, 0, 1), so an inverse that handled only
    // rotation, scale and translation would fail here.
    const Matrix4x4 p = Matrix4x4::Perspective(60, 16.0f / 9.0f, 0.3f, 1000);
    EXPECT_TRUE(NearMatrix(p * p.Inverse(), Matrix4x4::Identity()));
}

TEST(Matrix4x4Test, SingularMatrixInvertsToZero) {
    // Zero scale in y flattens space, and the determinant is 1 * 0 * 1 = 0. No inverse exists; the
    // zero matrix is the agreed answer, not infinities or NaN.
    const Matrix4x4 flat = Matrix4x4::Scale({1, 0, 1});
    EXPECT_EQ(flat.Determinant(), 0.0f);
    EXPECT_EQ(flat.Inverse(), Matrix4x4::Zero());
    EXPECT_FLOAT_EQ(Matrix4x4::Scale({2, 3, 4}).Determinant(), 24.0f);
}

TEST(Matrix4x4Test, ProductComposesRightToLeft) {
    const Matrix4x4 a = Matrix4x4::TRS({1, 2, 3}, Quaternion::Euler(10, 20, 30), {1, 2, 1});
    const Matrix4x4 b = Matrix4x4::TRS({-5, 0, 2}, Quaternion::Euler(0, 90, 0), {3, 3, 3});
    const Vector3 p(1, 1, 1);
    // In a * b the right-hand matrix acts on the point first.
    EXPECT_TRUE(Near((a * b).MultiplyPoint(p), a.MultiplyPoint(b.MultiplyPoint(p))));
    // w = 1 lets the translation column take part, which makes this equal to transforming a point.
    const Vector4 h = a * Vector4(p.x, p.y, p.z, 1);
    EXPECT_TRUE(Near(Vector3(h.x, h.y, h.z), a.MultiplyPoint3x4(p)));
}

TEST(Matrix4x4Test, StorageIsColumnMajor) {
    // Graphics APIs read the translation from elements 12..14.
    Matrix4x4 m = Matrix4x4::Translate({7, 8, 9});
    EXPECT_EQ(m.values[12], 7.0f);
    EXPECT_EQ(m.values[13], 8.0f);
    EXPECT_EQ(m.values[14], 9.0f);
    // m takes row, then column, and the element sits at column * 4 + row: (0, 3) is element 12,
    // and (2, 1) below is element 6.
    EXPECT_EQ(m.m(0, 3), 7.0f);
    EXPECT_EQ(m.GetColumn(3), Vector4(7, 8, 9, 1));
    m.SetColumn(1, {1, 2, 3, 4});
    EXPECT_EQ(m.m(2, 1), 3.0f);
    EXPECT_EQ(m.values[6], 3.0f);
    EXPECT_EQ(m.Transpose().m(1, 2), 3.0f);
}

TEST(Matrix4x4Test, TransposeOfRotationIsItsInverse) {
    const Matrix4x4 r = Matrix4x4::Rotate(Quaternion::Euler(20, 130, -40));
    EXPECT_TRUE(NearMatrix(r.Transpose(), r.Inverse()));
}

TEST(Matrix4x4Test, PerspectiveMapsFrustumToClipCube) {
    // At 90 degrees the half-height of the view equals the depth, because tan 45 is 1. At depth 10
    // the top edge is therefore at y = 10 and the right edge at x = 2 * 10 = 20.
    const float fov = 90, aspect = 2, n = 1, f = 100;
    const Matrix4x4 p = Matrix4x4::Perspective(fov, aspect, n, f);
    struct Case {
        Vector3 view, ndc;
    };
    // NaN marks a z that is not checked: depth is not linear between the planes, and those rows
    // are only about the side edges.
    const Case cases[] = {
        {{0, 0, -n}, {0, 0, -1}},
        {{0, 0, -f}, {0, 0, 1}},
        {{aspect * 10, 10, -10}, {1, 1, std::nanf("")}},
        {{-aspect * 50, -50, -50}, {-1, -1, std::nanf("")}},
    };
    for (const Case& c : cases) {
        const Vector3 ndc = p.MultiplyPoint(c.view);
        EXPECT_NEAR(ndc.x, c.ndc.x, 1e-4f) << c.view.ToString();
        EXPECT_NEAR(ndc.y, c.ndc.y, 1e-4f) << c.view.ToString();
        // A comparison with NaN would always fail, so the marked rows must skip it.
        if (!std::isnan(c.ndc.z)) {
            EXPECT_NEAR(ndc.z, c.ndc.z, 1e-4f) << c.view.ToString();
        }
    }
}

TEST(Matrix4x4Test, OrthoMapsBoxToClipCube) {
    const Matrix4x4 o = Matrix4x4::Ortho(-4, 4, -3, 3, 0.5f, 20);
    EXPECT_TRUE(Near(o.MultiplyPoint({-4, -3, -0.5f}), {-1, -1, -1}));
    EXPECT_TRUE(Near(o.MultiplyPoint({4, 3, -20}), {1, 1, 1}));
    // Unlike perspective, depth is linear here: the midpoint of 0.5 and 20 is 10.25 and maps to 0.
    EXPECT_TRUE(Near(o.MultiplyPoint({0, 0, -10.25f}), {0, 0, 0}));
}

TEST(Matrix4x4Test, LookAtPlacesForwardOnTarget) {
    const Vector3 from(2, 3, -4), to(-1, 0, 5);
    const Matrix4x4 m = Matrix4x4::LookAt(from, to, Vector3::Up());
    const float distance = Vector3::Distance(from, to);
    // The matrix looks along its own +z, so the point that far ahead of the origin is the target.
    EXPECT_TRUE(Near(m.MultiplyPoint({0, 0, distance}), to));
    EXPECT_TRUE(Near(m.MultiplyPoint(Vector3::Zero()), from));
    EXPECT_GT(m.MultiplyVector(Vector3::Up()).y, 0.0f);

    // The documented camera recipe puts the target straight ahead in the middle of the screen.
    const Matrix4x4 view = Matrix4x4::Scale({1, 1, -1}) * m.Inverse();
    // The scale by -1 in z turns the +z forward of LookAt into the -z that Perspective expects.
    // The target is about 9.95 away, between the planes at 0.1 and 100, so its depth falls
    // strictly inside -1 to 1.
    const Vector3 ndc = Matrix4x4::Perspective(60, 1.5f, 0.1f, 100).MultiplyPoint(view.MultiplyPoint(to));
    EXPECT_NEAR(ndc.x, 0.0f, 1e-4f);
    EXPECT_NEAR(ndc.y, 0.0f, 1e-4f);
    EXPECT_GT(ndc.z, -1.0f);
    EXPECT_LT(ndc.z, 1.0f);
}

}  // namespace
}  // namespace Engine
