/*
 * Checks that a level object's number reads zero at first, stays as set while frames run, and is
 * copied along when the object is instantiated from a template.
 */
#include "game/level/LevelInfo.h"

#include "support/TestWorld.h"

#include <gtest/gtest.h>

namespace {

TEST(LevelInfoTest, ReadsZeroUntilSetThenKeepsTheNumber) {
    Testing::TestWorld test;
    auto level = test.World().CreateObject("Level");
    auto info = level->AddComponent<LevelInfo>();
    EXPECT_EQ(info->Level(), 0);

    info->SetLevel(7);
    test.Frames(2);
    EXPECT_EQ(info->Level(), 7);
}

TEST(LevelInfoTest, CloneOfALevelObjectKeepsItsNumber) {
    Testing::TestWorld test;
    auto original = test.World().CreateTemplate("LevelTemplate");
    original->AddComponent<LevelInfo>()->SetLevel(4);

    auto copy = test.World().Instantiate(*original);
    EXPECT_EQ(copy->GetComponent<LevelInfo>()->Level(), 4);
}

}  // namespace
