/*
 * Checks an axis-aligned box that is built from a centre and a full size but stores the centre and
 * half the size, its extents. Min and Max follow as centre minus and plus extents. The tests cover
 * containment, growth, overlap, the closest point and resizing, and treat the faces as part of the
 * box.
 */
#include "engine/core/Bounds.h"

#include <gtest/gtest.h>

namespace Engine {
namespace {

TEST(BoundsTest, ConstructedFromCentreAndSize) {
    // The size (2, 4, 6) is halved to extents (1, 2, 3); around the centre (1, 2, 3) this spans
    // (0, 0, 0) to (2, 4, 6).
    const Bounds b({1, 2, 3}, {2, 4, 6});
    EXPECT_EQ(b.extents, Vector3(1, 2, 3));
    EXPECT_EQ(b.Min(), Vector3(0, 0, 0));
    EXPECT_EQ(b.Max(), Vector3(2, 4, 6));
    EXPECT_EQ(b.Size(), Vector3(2, 4, 6));
}

TEST(BoundsTest, ContainsIncludesFaces) {
    const Bounds b({0, 0, 0}, {2, 2, 2});
    struct Case {
        Vector3 point;
        bool inside;
    };
    const Case cases[] = {
        {{0, 0, 0}, true},      {{1, 1, 1}, true},       {{-1, 0.5f, 0}, true},
        {{1.01f, 0, 0}, false}, {{0, -1.01f, 0}, false}, {{0, 0, 5}, false},
    };
    for (const Case& c : cases) EXPECT_EQ(b.Contains(c.point), c.inside) << c.point.ToString();
}

TEST(BoundsTest, EncapsulateGrowsOnlyAsNeeded) {
    Bounds b({0, 0, 0}, {2, 2, 2});
    b.Encapsulate(Vector3(0.5f, 0, 0));
    EXPECT_EQ(b, Bounds({0, 0, 0}, {2, 2, 2}));

    // Each axis grows only on the side where the point lies outside: x up to 3, y down to -2, and
    // z not at all.
    b.Encapsulate(Vector3(3, -2, 0));
    EXPECT_EQ(b.Min(), Vector3(-1, -2, -1));
    EXPECT_EQ(b.Max(), Vector3(3, 1, 1));
    EXPECT_TRUE(b.Contains({3, -2, 0}));

    // This box reaches from 9.5 to 10.5 on z and lies within the others' range, so only the upper
    // z face moves.
    b.Encapsulate(Bounds({0, 0, 10}, {1, 1, 1}));
    EXPECT_EQ(b.Min(), Vector3(-1, -2, -1));
    EXPECT_EQ(b.Max(), Vector3(3, 1, 10.5f));
}

TEST(BoundsTest, EncapsulateFromEmptyAtFirstPoint) {
    // The usual way to gather points: start as a zero-size box at the first one.
    const Vector3 points[] = {{1, 1, 1}, {-2, 4, 0}, {3, 0, -5}};
    Bounds b(points[0], Vector3::Zero());
    // The first point is added a second time, which changes nothing, so the loop needs no special
    // case.
    for (const Vector3& p : points) b.Encapsulate(p);
    EXPECT_EQ(b.Min(), Vector3(-2, 0, -5));
    EXPECT_EQ(b.Max(), Vector3(3, 4, 1));
    for (const Vector3& p : points) EXPECT_TRUE(b.Contains(p)) << p.ToString();
}

TEST(BoundsTest, Intersects) {
    const Bounds b({0, 0, 0}, {2, 2, 2});
    struct Case {
        Bounds other;
        bool intersects;
    };
    // The box spans -1 to 1. A box of size 2 at x 2 starts at 1 and touches it; at 2.1 it starts
    // at 1.1 and misses.
    const Case cases[] = {
        {Bounds({1.5f, 0, 0}, {2, 2, 2}), true},     {Bounds({2, 0, 0}, {2, 2, 2}), true},           // touching faces
        {Bounds({2.1f, 0, 0}, {2, 2, 2}), false},    {Bounds({0, 0, 0}, {0.5f, 0.5f, 0.5f}), true},  // inside
        {Bounds({1.5f, 1.5f, 3}, {2, 2, 2}), false},  // overlaps on x and y only
    };
    for (const Case& c : cases) {
        EXPECT_EQ(b.Intersects(c.other), c.intersects) << c.other.ToString();
        EXPECT_EQ(c.other.Intersects(b), c.intersects) << c.other.ToString();
    }
}

TEST(BoundsTest, ClosestPointExpandAndSetMinMax) {
    Bounds b({0, 0, 0}, {2, 2, 2});
    EXPECT_EQ(b.ClosestPoint({0.5f, -0.5f, 0}), Vector3(0.5f, -0.5f, 0));
    // Each axis is clamped on its own to -1 to 1: 5 becomes 1, 0.5 stays and -9 becomes -1.
    EXPECT_EQ(b.ClosestPoint({5, 0.5f, -9}), Vector3(1, 0.5f, -1));

    // The amount is added to the full size, so 2 moves each face out by 1.
    b.Expand(2.0f);
    EXPECT_EQ(b.Size(), Vector3(4, 4, 4));
    b.Expand(Vector3(0, 2, 0));
    EXPECT_EQ(b.Size(), Vector3(4, 6, 4));

    b.SetMinMax({1, 2, 3}, {3, 6, 9});
    EXPECT_EQ(b.center, Vector3(2, 4, 6));
    EXPECT_EQ(b.extents, Vector3(1, 2, 3));
}

}  // namespace
}  // namespace Engine
