/*
 * Checks the edges of Rect, which points it contains and which rects it overlaps. The lower edges
 * belong to a rect and the upper ones do not, so two rects side by side share no point and do not
 * overlap.
 */
#include "engine/core/Rect.h"

#include <gtest/gtest.h>

namespace Engine {
namespace {

TEST(RectTest, EdgesCentreAndMinMaxRect) {
    // The arguments are x, y, width and height, so the upper edges are 1 + 4 = 5 and 2 + 6 = 8.
    // MinMaxRect takes the edges themselves.
    const Rect r(1, 2, 4, 6);
    EXPECT_EQ(r.XMin(), 1.0f);
    EXPECT_EQ(r.XMax(), 5.0f);
    EXPECT_EQ(r.YMin(), 2.0f);
    EXPECT_EQ(r.YMax(), 8.0f);
    EXPECT_EQ(r.Center(), Vector2(3, 5));
    EXPECT_EQ(Rect::MinMaxRect(1, 2, 5, 8), r);
    EXPECT_EQ(Rect(Vector2(1, 2), Vector2(4, 6)), r);

    // A rect dragged leftwards has a negative width but the same edges.
    const Rect flipped(5, 2, -4, 6);
    // The far edge is 5 + -4 = 1, so XMin has to pick the smaller of the two ends and not return
    // x.
    EXPECT_EQ(flipped.XMin(), 1.0f);
    EXPECT_EQ(flipped.XMax(), 5.0f);
    EXPECT_TRUE(flipped.Contains({2, 3}));
}

TEST(RectTest, ContainsIsHalfOpen) {
    const Rect r(0, 0, 10, 5);
    struct Case {
        Vector2 point;
        bool inside;
    };
    const Case cases[] = {
        {{5, 2}, true}, {{0, 0}, true}, {{10, 2}, false}, {{5, 5}, false}, {{-0.1f, 2}, false}, {{9.99f, 4.99f}, true},
    };
    for (const Case& c : cases) EXPECT_EQ(r.Contains(c.point), c.inside) << c.point.ToString();
}

TEST(RectTest, Overlaps) {
    const Rect r(0, 0, 10, 10);
    struct Case {
        Rect other;
        bool overlaps;
    };
    const Case cases[] = {
        {Rect(5, 5, 10, 10), true}, {Rect(2, 2, 1, 1), true},  {Rect(-5, -5, 30, 30), true},
        {Rect(10, 0, 5, 5), false},  // shares an edge only
        {Rect(0, 11, 5, 5), false}, {Rect(-3, 3, 4, 1), true}, {Rect(3, -3, 1, 2), false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(r.Overlaps(c.other), c.overlaps) << c.other.ToString();
        // Asked from both sides, because a test that only looks for corners of one rect inside the
        // other fails when one encloses the other.
        EXPECT_EQ(c.other.Overlaps(r), c.overlaps) << c.other.ToString();
    }
}

}  // namespace
}  // namespace Engine
