/*
 * Runs one scenario over several obstacle kinds: the player is placed at chosen distances from an
 * obstacle at z = 10, and the material on its body tells whether it has turned transparent. The
 * switch must come only beyond 3 units, happen once and never be undone. One kind in the table
 * must keep its opaque material throughout.
 */
#include "ObstacleCourse.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"

#include <gtest/gtest.h>

#include <ostream>

namespace RunnerTesting {

namespace {

struct FadeCase {
    const char* Name;
    ObstacleCourse::Builder Build;
    bool Fades;
};

// GoogleTest finds this by argument lookup and prints the case's name in failure messages instead
// of the raw bytes of the struct.
void PrintTo(const FadeCase& fade, std::ostream* out) { *out << fade.Name; }

class FadingObstacleBehaviourTest : public ObstacleCourse, public ::testing::WithParamInterface<FadeCase> {
protected:
    // The obstacle at z = 10 and the player moved to stand `past` beyond it.
    void PlayerPast(float past) {
        // A negative distance stands for a player still in front: -10 gives z = 0, while 3.01
        // gives z = 13.01.
        Root("Player").GetTransform().SetPosition({0, 1, 10.0f + past});
        Frames(2);
    }
    const Engine::Material* Body() { return MaterialOf("Obstacle/Body"); }
};

TEST_P(FadingObstacleBehaviourTest, TurnsTransparentOnceThePlayerIsMoreThanThreePastAndStaysSo) {
    const FadeCase& fade = GetParam();
    LoadCourse(fade.Build("Obstacle", 10.0f, {}));
    PlayerPast(-10.0f);
    // Materials are compared by address, so a copy with equal properties would not pass.
    EXPECT_EQ(Body(), &Paint());
    PlayerPast(3.0f);
    EXPECT_EQ(Body(), &Paint()) << "exactly 3 past stays opaque";

    PlayerPast(3.01f);
    EXPECT_EQ(Body(), fade.Fades ? &Glassy() : &Paint());
    // The remaining steps repaint the body to detect a second switch, which says nothing about an
    // obstacle that never makes a first one.
    if (!fade.Fades) return;

    // Painted again from outside: a second switch would show.
    Part("Obstacle/Body").GetSceneObject().GetComponent<Engine::Renderer>()->SetSharedMaterial(&Paint());
    PlayerPast(20.0f);
    EXPECT_EQ(Body(), &Paint()) << "it switches once only";
    PlayerPast(-10.0f);
    EXPECT_EQ(Body(), &Paint()) << "and never back";
}

INSTANTIATE_TEST_SUITE_P(Obstacles, FadingObstacleBehaviourTest,
                         ::testing::Values(FadeCase{"LiftingGate", &ObstacleCourse::Gate, true},
                                           FadeCase{"DoubleDoors", &ObstacleCourse::SideDoors, true},
                                           FadeCase{"LaneDoor", &ObstacleCourse::LaneDoor, true},
                                           FadeCase{"HangingWeights", &ObstacleCourse::Logs, true},
                                           FadeCase{"Flask", &ObstacleCourse::Flask, true},
                                           FadeCase{"Treadmill", &ObstacleCourse::Treadmill, true},
                                           FadeCase{"GlassPaneNever", &ObstacleCourse::Glass, false}),
                         [](const auto& test) { return std::string(test.param.Name); });

}  // namespace

}  // namespace RunnerTesting
