#include "engine/core/TypeRegistry.h"
#include "engine/ui/Panel.h"
#include "game/GameTypes.h"

#include <gtest/gtest.h>

// The test main has registered the types already; programs and fixtures may call again.
TEST(GameTypesTest, RegisteringAgainKeepsOneEntryPerTypeAndMethod) {
    RegisterGameTypes();
    const Engine::TypeRegistry& registry = Engine::TypeRegistry::Instance();
    for (const char* name : {"Panel", "LevelManager", "GenerationManager", "PlayerBehaviour", "GoapAgentBehaviour"})
        EXPECT_NE(registry.Find(name), nullptr) << name;
    const Engine::Panel panel;
    EXPECT_EQ(registry.FindMethods(panel, "Open").size(), 1u);
}
