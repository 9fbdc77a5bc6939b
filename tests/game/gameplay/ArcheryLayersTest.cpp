/*
 * Checks named pairs of physics layers against the collision settings of the game's own content
 * project. Each case loads the project into a fresh world, turns the two names into layer indices
 * and compares what LayersCollide answers with the expectation kept in the pair. No scene is
 * loaded and no frame is run, so the result depends on the project's settings alone and not on any
 * behaviour.
 */
#include "engine/content/ContentLibrary.h"
#include "engine/core/ProjectSettings.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

struct LayerPair {
    const char* a;
    const char* b;
    bool meet;
};

// GoogleTest finds this operator through argument-dependent lookup and prints the parameter with
// it, so a failing case reads "Arrow ignores Player" instead of a dump of bytes.
std::ostream& operator<<(std::ostream& out, const LayerPair& pair) {
    return out << pair.a << (pair.meet ? " meets " : " ignores ") << pair.b;
}

class ArcheryLayersTest : public ::testing::TestWithParam<LayerPair> {};

// What must meet for the game to play, and what must not: an arrow sticks into the first
// trigger it enters, a runner on a finish of the other side would decide the level.
TEST_P(ArcheryLayersTest, TheCollisionMatrixLetsMeetOnlyWhatMust) {
    Testing::TestWorld test;
    Engine::ContentLibrary content(test.World(), ARCHERY_CONTENT_DIR);
    content.LoadProject();
    const Engine::ProjectSettings& project = test.World().Project();
    const LayerPair pair = GetParam();
    const int a = project.LayerIndex(pair.a);
    const int b = project.LayerIndex(pair.b);
    // A negative index stands for a name the project does not have. The fatal assertion ends the
    // case here, so a renamed layer is reported by its name and never reaches LayersCollide.
    ASSERT_GE(a, 0) << pair.a;
    ASSERT_GE(b, 0) << pair.b;
    EXPECT_EQ(project.LayersCollide(a, b), pair.meet) << pair.a << " and " << pair.b;
}

// Each pair is asked in the written order only. Many rows work as opposites: Player meets Finish
// and ignores FinishBot, while Bot does the reverse.
INSTANTIATE_TEST_SUITE_P(Pairs, ArcheryLayersTest,
                         ::testing::Values(LayerPair{"Arrow", "Target", true}, LayerPair{"Arrow", "Bot", true},
                                           LayerPair{"Arrow", "Default", true}, LayerPair{"Arrow", "StopZone", false},
                                           LayerPair{"Arrow", "Player", false}, LayerPair{"Arrow", "Arrow", false},
                                           LayerPair{"Player", "Finish", true}, LayerPair{"Player", "FinishBot", false},
                                           LayerPair{"Bot", "FinishBot", true}, LayerPair{"Bot", "Finish", false},
                                           LayerPair{"Player", "StopZone", true}, LayerPair{"Player", "PushBack", true},
                                           LayerPair{"Player", "HitZone", true}, LayerPair{"Bot", "ShotZone", true},
                                           LayerPair{"Player", "ShotZone", false}, LayerPair{"Ball", "Player", true},
                                           LayerPair{"Ball", "Bot", true}, LayerPair{"Aim", "Target", true},
                                           LayerPair{"Aim", "Bot", false}, LayerPair{"Player", "Default", false},
                                           LayerPair{"Debris", "Track", true}, LayerPair{"Debris", "Player", false},
                                           LayerPair{"StopZone", "StopZone", false},
                                           LayerPair{"Track", "Track", false}));

}  // namespace
