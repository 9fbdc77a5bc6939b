// The test programs' main: the tests load content by type name, so the engine's and the
// game's types are registered before the first test.
#include "game/GameTypes.h"

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    RegisterGameTypes();
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
