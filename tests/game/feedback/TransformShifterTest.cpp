/*
 * Checks components that add a random offset, drawn from a range, to an object's position,
 * rotation or scale, once before its first frame, and then remove themselves. Tests create a
 * piece, configure its shifter, run frames and compare the transform, so the setters must be
 * called before the first frame. A range with equal ends gives an exact result; tests about the
 * draw itself repeat it over several seeds. The last test copies a configured shifter and reads
 * its fields back.
 */
#include "game/feedback/TransformPRSShifter.h"
#include "game/feedback/TransformPositionShifter.h"
#include "game/feedback/TransformRotationShifter.h"
#include "game/feedback/TransformScaleShifter.h"

#include "engine/core/MathExpect.h"
#include "engine/core/Transform.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using Engine::Quaternion;
using Engine::Vector3;
using Engine::Testing::Near;
using Engine::Testing::SameRotation;
using Varidezeroz::Assistance::RangeVector3;

// Min and Max hold the lower and upper bound of each axis separately; they are stored as given,
// with no sorting.
RangeVector3 Corners(Vector3 min, Vector3 max) {
    RangeVector3 range;
    range.Min = min;
    range.Max = max;
    return range;
}

// With equal ends the draw has a single possible result, so a test can compare against it without
// fixing a seed.
RangeVector3 Exactly(Vector3 value) { return Corners(value, value); }

class TransformShifterTest : public ::testing::Test {
protected:
    Engine::Ref<Engine::SceneObject> Object(const char* name = "Piece") { return test.World().CreateObject(name); }

    Testing::TestWorld test;
};

TEST_F(TransformShifterTest, PositionShifterMovesAtMostOneAlongXOnceThenRemovesItself) {
    bool movedSomewhere = false;
    // The bounds must hold for each seed, but one draw may come out close to zero, so actual
    // movement is required of just one of the twenty.
    for (int seed = 0; seed < 20; ++seed) {
        // Seeded before the frame in which the value is drawn, which makes a failing seed
        // repeatable.
        test.World().Random().InitState(seed);
        auto piece = Object();
        piece->GetTransform().SetPosition({5, 6, 7});
        // Y and Z have zero width, so they must stay at 6 and 7 while X may end anywhere from 4 to
        // 6.
        piece->AddComponent<TransformPositionShifter>()->SetRange(Corners({-1, 0, 0}, {1, 0, 0}));

        test.Frames(1);
        const Vector3 moved = piece->GetTransform().Position();
        EXPECT_LE(std::abs(moved.x - 5), 1.0f);
        EXPECT_FLOAT_EQ(moved.y, 6);
        EXPECT_FLOAT_EQ(moved.z, 7);
        movedSomewhere = movedSomewhere || moved.x != 5;
        EXPECT_FALSE(piece->GetComponent<TransformPositionShifter>()) << "seed " << seed;

        // Further frames show that the shift is not repeated and that the object outlives its
        // removed component.
        test.Frames(2);
        EXPECT_EQ(piece->GetTransform().Position(), moved);
        EXPECT_TRUE(piece);
    }
    EXPECT_TRUE(movedSomewhere);
}

TEST_F(TransformShifterTest, PositionShifterAddsInLocalOrWorldCoordinates) {
    struct Case {
        bool Local;
        Vector3 ExpectedWorld;
    };
    // The parent turns +X into -Z and doubles lengths.
    for (const Case& c : {Case{true, {0, 0, -2}}, Case{false, {1, 0, 0}}}) {
        // In local space the offset (1, 0, 0) is doubled to (2, 0, 0) and turned to (0, 0, -2). In
        // world space it is added as it stands, giving (1, 0, 0).
        auto parent = Object("Parent");
        parent->GetTransform().SetRotation(Quaternion::Euler(0, 90, 0));
        parent->GetTransform().SetLocalScale({2, 2, 2});
        // The piece starts at the parent's origin, so its world position after the frame is the
        // offset alone.
        auto piece = test.World().CreateObject("Piece", &parent->GetTransform());
        auto shifter = piece->AddComponent<TransformPositionShifter>();
        shifter->SetRange(Exactly({1, 0, 0}));
        shifter->SetLocal(c.Local);

        test.Frames(1);
        EXPECT_TRUE(Near(piece->GetTransform().Position(), c.ExpectedWorld)) << "local " << c.Local;
    }
}

TEST_F(TransformShifterTest, RotationShifterTurnsAboutTheAxesOfItsSpace) {
    struct Case {
        Engine::Space Space;
        Quaternion Expected;
    };
    // The start must not be the identity: both products would then equal the turn and the two
    // spaces could not be told apart.
    const Quaternion start = Quaternion::Euler(0, 90, 0);
    const Quaternion turn = Quaternion::Euler(90, 0, 0);
    // In a product the right-hand rotation applies first. So start * turn tilts about the piece's
    // own turned X axis, and turn * start about the world's.
    for (const Case& c : {Case{Engine::Space::Self, start * turn}, Case{Engine::Space::World, turn * start}}) {
        auto piece = Object();
        piece->GetTransform().SetRotation(start);
        auto shifter = piece->AddComponent<TransformRotationShifter>();
        shifter->SetRange(Exactly({90, 0, 0}));
        shifter->SetRotationSpace(c.Space);

        test.Frames(1);
        EXPECT_TRUE(SameRotation(piece->GetTransform().Rotation(), c.Expected))
            << "space " << static_cast<int>(c.Space);
    }
}

TEST_F(TransformShifterTest, UniformScaleShifterGrowsAllAxesAlike) {
    bool grewUnevenlyWithoutUniform = false;
    for (int seed = 1; seed <= 10; ++seed) {
        test.World().Random().InitState(seed);
        auto uniform = Object();
        // Unequal starting scales show that the same amount is added to each axis: multiplying by
        // a common factor would make the three growths differ.
        uniform->GetTransform().SetLocalScale({1, 2, 3});
        uniform->AddComponent<TransformScaleShifter>()->SetRange(Corners({0, 0, 0}, {1, 1, 1}));
        // This object starts with equal scales, so any difference between its axes afterwards
        // comes from separate draws.
        auto perAxis = Object();
        auto shifter = perAxis->AddComponent<TransformScaleShifter>();
        shifter->SetRange(Corners({0, 0, 0}, {1, 1, 1}));
        shifter->SetUniformScaling(false);

        test.Frames(1);
        const Vector3 growth = uniform->GetTransform().LocalScale() - Vector3{1, 2, 3};
        EXPECT_GE(growth.x, 0);
        EXPECT_LE(growth.x, 1);
        EXPECT_FLOAT_EQ(growth.y, growth.x) << "seed " << seed;
        EXPECT_FLOAT_EQ(growth.z, growth.x) << "seed " << seed;
        const Vector3 other = perAxis->GetTransform().LocalScale();
        // One uneven result among the ten seeds is enough to show that the axes are drawn
        // separately.
        grewUnevenlyWithoutUniform = grewUnevenlyWithoutUniform || other.x != other.y || other.y != other.z;
    }
    EXPECT_TRUE(grewUnevenlyWithoutUniform);
}

TEST_F(TransformShifterTest, PRSShifterAppliesEachStepWithItsOwnRange) {
    auto piece = Object();
    auto shifter = piece->AddComponent<TransformPRSShifter>();
    // The three ranges hold different values, so a step that read another step's range would give
    // a wrong result.
    shifter->SetPositionRange(Exactly({1, 2, 3}));
    shifter->SetRotationRange(Exactly({0, 45, 0}));
    shifter->SetLocalScaleRange(Exactly({0.5f, 0.5f, 0.5f}));

    test.Frames(1);
    EXPECT_TRUE(Near(piece->GetTransform().LocalPosition(), {1, 2, 3}));
    EXPECT_TRUE(SameRotation(piece->GetTransform().LocalRotation(), Quaternion::Euler(0, 45, 0)));
    // The scale range is added to the starting scale of 1: 1 + 0.5 = 1.5.
    EXPECT_TRUE(Near(piece->GetTransform().LocalScale(), {1.5f, 1.5f, 1.5f}));
    EXPECT_FALSE(piece->GetComponent<TransformPRSShifter>());
}

TEST_F(TransformShifterTest, SwitchesDecideWhetherItShiftsAndWhetherItStays) {
    // Stays tells whether the component is still on the object after the frames.
    struct Case {
        bool ShiftOnStart;
        bool AutoDestroy;
        float ExpectedX;
        bool Stays;
    };
    // Removal follows a shift. In the third row auto-destroy is on, but nothing shifts, so the
    // component stays.
    const Case cases[] = {
        {true, true, 1, false},
        {true, false, 1, true},
        {false, true, 0, true},
        {false, false, 0, true},
    };
    for (const Case& c : cases) {
        auto piece = Object();
        auto shifter = piece->AddComponent<TransformPositionShifter>();
        shifter->SetRange(Exactly({1, 0, 0}));
        shifter->SetShiftOnStart(c.ShiftOnStart);
        shifter->SetAutoDestroyOnshift(c.AutoDestroy);

        test.Frames(3);  // a staying shifter still shifts only before its first frame
        EXPECT_FLOAT_EQ(piece->GetTransform().Position().x, c.ExpectedX)
            << "shiftOnStart " << c.ShiftOnStart << ", autoDestroyOnshift " << c.AutoDestroy;
        EXPECT_EQ(static_cast<bool>(piece->GetComponent<TransformPositionShifter>()), c.Stays);
    }
}

TEST_F(TransformShifterTest, ShiftCanBeCalledDirectly) {
    auto piece = Object();
    auto shifter = piece->AddComponent<TransformPositionShifter>();
    shifter->SetRange(Exactly({0, 1, 0}));
    // With the start shift off and no frame run, the movement can come only from the two direct
    // calls, which add up: 0 + 1 + 1 = 2.
    shifter->SetShiftOnStart(false);
    shifter->Shift();
    shifter->Shift();
    EXPECT_TRUE(Near(piece->GetTransform().Position(), {0, 2, 0}));
}

// Content and cloning see the configured fields only through Reflect.
TEST_F(TransformShifterTest, ACopyKeepsEveryConfiguredField) {
    // The source is a template, and no frame runs before the fields are read, so the copy is seen
    // exactly as it was made.
    auto original = test.World().CreateTemplate("Piece");
    auto shifter = original->AddComponent<TransformPRSShifter>();
    // Both switches are turned away from the defaults that the earlier tests rely on, so a copy
    // that lost them would be noticed.
    shifter->SetShiftOnStart(false);
    shifter->SetAutoDestroyOnshift(false);
    // Min and Max differ here, so a copy that mixed up the two ends would show.
    shifter->SetPositionRange(Corners({-1, -2, -3}, {1, 2, 3}));
    shifter->SetRotationRange(Corners({0, 10, 0}, {0, 20, 0}));
    shifter->SetLocalScaleRange(Corners({0, 0, 0}, {4, 4, 4}));
    shifter->SetLocal(false);
    shifter->SetRotationSpace(Engine::Space::World);
    shifter->SetUniformScaling(false);

    auto copy = test.World().Instantiate(*original)->GetComponent<TransformPRSShifter>();
    EXPECT_FALSE(copy->ShiftOnStart());
    EXPECT_FALSE(copy->AutoDestroyOnshift());
    EXPECT_EQ(copy->PositionRange().Min, (Vector3{-1, -2, -3}));
    EXPECT_EQ(copy->PositionRange().Max, (Vector3{1, 2, 3}));
    EXPECT_EQ(copy->RotationRange().Max, (Vector3{0, 20, 0}));
    EXPECT_EQ(copy->LocalScaleRange().Max, (Vector3{4, 4, 4}));
    EXPECT_FALSE(copy->Local());
    EXPECT_EQ(copy->RotationSpace(), Engine::Space::World);
    EXPECT_FALSE(copy->UniformScaling());
}

}  // namespace
