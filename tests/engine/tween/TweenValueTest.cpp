/*
 * Checks the values tweens write: where each kind of property is part-way through, and that it
 * lands exactly on its end. A table describes one property per row, with functions to start its
 * tween and to read it back, and two tests run over all rows, one with a linear ease and one with
 * the default. The remaining tests cover what the table can't show: when the start is read,
 * whole-number steps, rotations and punches.
 */
#include "TweenFixture.h"
#include "engine/core/Component.h"
#include "engine/core/Quaternion.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

using Engine::Quaternion;
using Engine::Tween;
using Engine::Vector2;
using Engine::Vector3;

namespace {

class Gauge : public Engine::Component {
public:
    float Fill = 0;
    int Count = 0;
    Vector2 Anchor;
};

class TweenValueTest : public Testing::TweenFixture {
public:
    // The base class is constructed first, so the child already exists when the gauge is added to
    // it.
    TweenValueTest() : gauge(child->AddComponent<Gauge>()) {}
    Engine::Ref<Gauge> gauge;
    float loose = 0;  // a value with no owning object
};

struct PropertyCase {
    const char* name;
    // Sets the property to `from` and starts a one-second tween of it to `to`.
    std::function<Tween(TweenValueTest&, Vector3 from, Vector3 to)> start;
    // Gives every property back as a Vector3, with unused axes at zero, so that one comparison
    // serves floats, integers and vectors alike.
    std::function<Vector3(TweenValueTest&)> read;
    Vector3 from;
    Vector3 to;
};

const PropertyCase PROPERTIES[] = {
    {"position",
     [](TweenValueTest& f, Vector3 from, Vector3 to) {
         // Sets the world position. With the parent at x = 100, a tween that mixed up world and
         // local values would be 100 off.
         f.Child().SetPosition(from);
         return f.tweens.Move(f.Child(), to, 1.0f);
     },
     [](TweenValueTest& f) { return f.Child().Position(); },
     {0, 0, 0},
     {10, -4, 2}},
    {"local position",
     [](TweenValueTest& f, Vector3 from, Vector3 to) {
         f.Child().SetLocalPosition(from);
         return f.tweens.LocalMove(f.Child(), to, 1.0f);
     },
     [](TweenValueTest& f) { return f.Child().LocalPosition(); },
     {1, 2, 3},
     {-7, 2, 11}},
    {"local scale",
     [](TweenValueTest& f, Vector3 from, Vector3 to) {
         f.Child().SetLocalScale(from);
         return f.tweens.Scale(f.Child(), to, 1.0f);
     },
     [](TweenValueTest& f) { return f.Child().LocalScale(); },
     {1, 1, 1},
     {3, 1, 0.0001f}},
    {"float of a component",
     [](TweenValueTest& f, Vector3 from, Vector3 to) {
         f.gauge->Fill = from.x;
         return f.tweens.To(*f.gauge, f.gauge->Fill, to.x, 1.0f);
     },
     [](TweenValueTest& f) { return Vector3(f.gauge->Fill, 0, 0); },
     {0, 0, 0},
     {10, 0, 0}},
    {"integer of a component",
     [](TweenValueTest& f, Vector3 from, Vector3 to) {
         // The range of 40 to -24 is 64 wide, so the points checked are whole numbers: 32 after an
         // eighth, 8 half-way and -8 at three quarters. Rounding to an integer can't upset the
         // comparison.
         f.gauge->Count = static_cast<int>(from.x);
         return f.tweens.To(*f.gauge, f.gauge->Count, static_cast<int>(to.x), 1.0f);
     },
     [](TweenValueTest& f) { return Vector3(static_cast<float>(f.gauge->Count), 0, 0); },
     {40, 0, 0},
     {-24, 0, 0}},
    {"2-vector through a getter and setter",
     [](TweenValueTest& f, Vector3 from, Vector3 to) {
         f.gauge->Anchor = from;
         Gauge* g = f.gauge.Get();
         // The gauge is passed as owner beside the two functions, since the service can't tell
         // from a getter and setter whose value they change.
         return f.tweens.To(
             *g, [g] { return g->Anchor; }, [g](Vector2 v) { g->Anchor = v; }, Vector2(to), 1.0f);
     },
     [](TweenValueTest& f) { return Vector3(f.gauge->Anchor); },
     {0, 0, 0},
     {8, -16, 0}},
    {"float without an owner",
     [](TweenValueTest& f, Vector3 from, Vector3 to) {
         f.loose = from.x;
         float* value = &f.loose;
         return f.tweens.To([value] { return *value; }, [value](float v) { *value = v; }, to.x, 1.0f);
     },
     [](TweenValueTest& f) { return Vector3(f.loose, 0, 0); },
     {-2, 0, 0},
     {6, 0, 0}},
};

void ExpectNear(Vector3 actual, Vector3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

TEST_F(TweenValueTest, EachPropertyMovesLinearlyAndLandsExactlyOnItsEnd) {
    for (const PropertyCase& c : PROPERTIES) {
        SCOPED_TRACE(c.name);
        // Replaces the default ease before the first step, so the tween is linear from its very
        // beginning.
        Tween tween = c.start(*this, c.from, c.to).SetEase(Engine::Ease::Linear);
        ASSERT_TRUE(tween.IsActive());
        Frames(1);
        ExpectNear(c.read(*this), Vector3::LerpUnclamped(c.from, c.to, 0.125f));
        Frames(3);
        ExpectNear(c.read(*this), Vector3::LerpUnclamped(c.from, c.to, 0.5f));
        Frames(4);
        // Compared exactly, unlike the points on the way: the last write has to be the end value
        // itself, without any rounding left over from interpolation.
        EXPECT_EQ(c.read(*this), c.to);
        EXPECT_FALSE(tween.IsActive());
        // Goes past the end to show that nothing is written after completion.
        Frames(2);
        EXPECT_EQ(c.read(*this), c.to);
    }
    EXPECT_EQ(tweens.ActiveCount(), 0u);
}

TEST_F(TweenValueTest, TheDefaultEaseIsOutQuad) {
    EXPECT_EQ(Engine::TweenService::DEFAULT_EASE, Engine::Ease::OutQuad);
    for (const PropertyCase& c : PROPERTIES) {
        SCOPED_TRACE(c.name);
        c.start(*this, c.from, c.to);
        Frames(4);
        // The out-quad curve has covered 1 - 0.5 * 0.5 = 0.75 of the way at half time, where a
        // linear one would be at 0.5.
        ExpectNear(c.read(*this), Vector3::LerpUnclamped(c.from, c.to, 0.75f));
        Frames(4);
        EXPECT_EQ(c.read(*this), c.to);
    }
}

TEST_F(TweenValueTest, TheStartIsReadWhenTheTweenBeginsNotWhenItIsMade) {
    Child().SetLocalPosition({0, 0, 0});
    tweens.LocalMove(Child(), {8, 0, 0}, 1.0f).SetEase(Engine::Ease::Linear).SetDelay(0.25f);
    Child().SetLocalPosition({4, 0, 0});  // moved after the tween was made
    Frames(2);
    EXPECT_EQ(Child().LocalPosition(), Vector3(4, 0, 0));  // the delay writes nothing
    // Half of the one-second run from 4 to 8 gives 6; had the start been read at creation, the run
    // from 0 would be at 4.
    Frames(4);
    ExpectNear(Child().LocalPosition(), {6, 0, 0});
}

TEST_F(TweenValueTest, IntegersCountThroughWholeIntermediateValues) {
    int shown = 10;
    std::vector<int> seen;
    tweens.To([&shown] { return shown; },
              [&shown, &seen](int v) {
                  shown = v;
                  seen.push_back(v);
              },
              20, 0.3f);
    // 0.3 seconds take about 18 of these frames, so 20 are enough to finish.
    Frames(20, 1.0f / 60.0f);
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen.back(), 20);
    EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
    // Counts writes, not distinct numbers, so a value shown for two frames counts twice.
    EXPECT_GT(std::count_if(seen.begin(), seen.end(), [](int v) { return v > 10 && v < 20; }), 5);
}

TEST_F(TweenValueTest, LocalRotationTakesTheShortestWay) {
    Child().SetLocalRotation(Quaternion::Euler(0, 170, 0));
    const Quaternion end = Quaternion::Euler(0, -170, 0);
    tweens.LocalRotate(Child(), end, 1.0f).SetEase(Engine::Ease::Linear);
    Frames(4);
    // Half-way along the 20 degrees through 180, not along the 340 degrees through 0.
    EXPECT_LT(Quaternion::Angle(Child().LocalRotation(), Quaternion::Euler(0, 180, 0)), 0.01f);
    Frames(4);
    EXPECT_EQ(Child().LocalRotation(), end);
}

TEST_F(TweenValueTest, WorldRotationReachesTheWorldRotationUnderARotatedParent) {
    parent->GetTransform().SetRotation(Quaternion::Euler(0, 90, 0));
    const Quaternion backwards = Quaternion::Euler(0, 180, 0);
    tweens.Rotate(Child(), backwards, 0.5f);
    // The parent is turned by 90 degrees, so a world rotation of 180 must come out as a local one
    // of 90; writing the end value as a local rotation would give 270 in the world.
    Frames(4);
    EXPECT_LT(Quaternion::Angle(Child().Rotation(), backwards), 0.01f);
    EXPECT_LT(Quaternion::Angle(Child().LocalRotation(), Quaternion::Euler(0, 90, 0)), 0.01f);
}

TEST_F(TweenValueTest, PunchSwingsAroundTheStartAndReturnsExactlyToIt) {
    const Vector3 start{1.5f, 1.5f, 1.5f};
    Child().SetLocalScale(start);
    // A linear ease keeps the swings evenly spaced in time; the default out-quad would squeeze
    // them towards the start.
    tweens.PunchScale(Child(), {0.1f, 0.1f, 0.1f}, 1.0f, 6, 1.0f).SetEase(Engine::Ease::Linear);
    float highest = start.x, lowest = start.x;
    // Stops one frame short of the full second, so the tween is still swinging in all the frames
    // measured.
    for (int i = 0; i < 119; ++i) {
        Frames(1, 1.0f / 120.0f);
        highest = std::fmax(highest, Child().LocalScale().x);
        lowest = std::fmin(lowest, Child().LocalScale().x);
        EXPECT_EQ(Child().LocalScale().x, Child().LocalScale().z);  // every axis by its strength
    }
    // The first push reaches the full strength, 1.5 + 0.1 = 1.6. The first swing back goes 11/12
    // as far the other way, to about 1.408, well below the limit on the next line.
    EXPECT_NEAR(highest, 1.6f, 2e-3f);
    EXPECT_LT(lowest, 1.45f);
    // One frame would bring the sum to a second; the other makes up for 1/120 not being exact in
    // binary.
    Frames(2, 1.0f / 120.0f);
    EXPECT_EQ(Child().LocalScale(), start);
}

}  // namespace
