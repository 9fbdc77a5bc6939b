/*
 * Checks through reflection that obstacle component types offer the fields of their base classes
 * to level content. For the type named by the parameter, the test collects the field names, counts
 * the inherited ones in that list, then searches a sorted copy for a duplicate of any name. Fades
 * decides which inherited names are expected.
 */
#include "game/core/ReflectedTypeDescriptions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

struct ObstacleType {
    const char* Name;
    bool Fades;  // derives from FadingObstacleBehaviour
};

class ObstacleFieldsTest : public ::testing::TestWithParam<ObstacleType> {};

// The base classes reflect their fields themselves: content finds each of them on every obstacle,
// and a derived class that reflected one again would offer it twice.
TEST_P(ObstacleFieldsTest, EveryFieldOfTheBaseClassesIsOfferedExactlyOnce) {
    Varidezeroz::Assistance::ReflectedTypeDescriptions types;
    const auto* type = types.Describe(GetParam().Name);
    ASSERT_NE(type, nullptr);
    std::vector<std::string> names;
    for (const auto& field : type->Fields) names.push_back(field.Name);

    // These strings must match the reflected names letter for letter, so "transperent" is spelled
    // as the field is. A count of 0 means the field is missing, 2 that it was reflected again.
    std::vector<std::string> inherited{"targetButton"};
    if (GetParam().Fades) inherited.insert(inherited.end(), {"transperent", "renderers", "player", "isTransparent"});
    for (const std::string& name : inherited) EXPECT_EQ(std::count(names.begin(), names.end(), name), 1) << name;
    std::vector<std::string> sorted = names;
    std::sort(sorted.begin(), sorted.end());
    // Sorting puts equal names side by side, so reaching the end means no name occurs twice.
    EXPECT_EQ(std::adjacent_find(sorted.begin(), sorted.end()), sorted.end()) << "a field offered twice";
}

INSTANTIATE_TEST_SUITE_P(
    Obstacles, ObstacleFieldsTest,
    ::testing::Values(ObstacleType{"GlassBehaviour", false}, ObstacleType{"DoorTargetFromAboveBehaviour", true},
                      ObstacleType{"DoorTargetFromSideBehaviour", true}, ObstacleType{"FlaskWithStonesBehaviour", true},
                      ObstacleType{"LogsOnRopesBehaviour", true}, ObstacleType{"ObstaclesDoor180Behaviour", true},
                      ObstacleType{"TreadmillBehaviour", true}),
    [](const ::testing::TestParamInfo<ObstacleType>& test) { return std::string(test.param.Name); });

}  // namespace
