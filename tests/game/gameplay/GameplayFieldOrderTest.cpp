/*
 * Compares the field names that reflection reports for four gameplay components with lists written
 * out here. Each case looks its type up by name, collects the names in the order reported and
 * compares the two lists as a whole. Adding, removing, renaming or moving a reflected field of
 * these components therefore means updating its list here too.
 */
#include "game/core/ReflectedTypeDescriptions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct FieldOrderCase {
    const char* Type;
    std::vector<std::string> Fields;
};

class GameplayFieldOrder : public ::testing::TestWithParam<FieldOrderCase> {};

// Content, the inspector and the app's autopilot reach these fields by name; each component
// offers all of them, in this order.
TEST_P(GameplayFieldOrder, EveryFieldIsReflectedInOrder) {
    Varidezeroz::Assistance::ReflectedTypeDescriptions types;
    const auto* type = types.Describe(GetParam().Type);
    // A fatal check, because the loop below dereferences the description; an unknown type name
    // ends the test here.
    ASSERT_NE(type, nullptr);
    std::vector<std::string> names;
    for (const auto& field : type->Fields) names.push_back(field.Name);
    // Vector equality covers length, order and exact spelling, case included, so the same names in
    // another order fail.
    EXPECT_EQ(names, GetParam().Fields);
}

// The type name also serves as the test name, which must be unique within the suite, so each
// component gets one case.
INSTANTIATE_TEST_SUITE_P(
    Components, GameplayFieldOrder,
    ::testing::Values(
        FieldOrderCase{"ArrowBehaviour", {"layers", "colliders", "rigidbody", "isStuck", "levelHolder"}},
        FieldOrderCase{"TargetButtonBehaviour",
                       {"effect", "parts", "Red", "Green", "scale", "isActive", "OnHited", "isEmptyButton"}},
        FieldOrderCase{"EnemyBehaviour",
                       {"arrowTemplate", "spawnPoint", "target", "h", "gravity", "movePlayerBehaviour", "pupet",
                        "aimingBehaviour", "finishPos", "startPos", "distance", "isLaunchEnable", "isPushBack",
                        "isDead", "cachingTarget", "timeLauch", "reactionDelay", "time", "isInHitZone", "currentArrow", "OnDead"}},
        FieldOrderCase{"PlayerBehaviour",
                       {"arrowTemplate", "aimTemplate", "pathPoint", "spawnPoint", "target", "h", "gravity",
                        "moveCoefficientX", "moveCoefficientZ", "mask", "pupet", "movePlayerBehaviour", "finishPos",
                        "startPos", "distance", "resolution", "path", "aim", "InitPosTraget", "isInputActive",
                        "isInHitZone", "isDead", "OnLaunch", "OnDead"}}),
    [](const auto& info) { return std::string(info.param.Type); });

}  // namespace
