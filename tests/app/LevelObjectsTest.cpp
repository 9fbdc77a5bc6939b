#include "InProcessGame.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "game/level/LevelInfo.h"
#include "game/level/LevelManager.h"

#include <gtest/gtest.h>

#include <cstddef>

// What the autopilot's levels leave behind in one long run.
namespace {

std::size_t SubtreeSize(const Engine::Transform& transform) {
    std::size_t count = 1;
    for (const Engine::Transform* child : transform.Children()) count += SubtreeSize(*child);
    return count;
}

class LevelObjectsTest : public InProcessGame {
protected:
    // The live objects outside the level objects once the level number first reaches the level.
    // The levels' own objects are left out: later levels take other templates, of other sizes.
    std::size_t ObjectsBesideTheLevelsAt(int level) {
        const bool reached = PlayUntil([&] { return LevelManager::Instance()->Level() >= level; }, 60 * 60 * 60);
        EXPECT_TRUE(reached) << "level " << level;
        std::size_t inLevels = 0;
        for (Engine::Scene* scene : session->World().LoadedScenes())
            for (Engine::SceneObject* root : scene->Roots())
                if (root->GetComponent<LevelInfo>()) inLevels += SubtreeSize(root->GetTransform());
        return session->World().ObjectCount() - inLevels;
    }
};

TEST_F(LevelObjectsTest, FiftyLevelsLeaveNoMoreObjectsBehindThanTwo) {
    Start(AutoplayMode::Play, 1);
    const std::size_t afterTwo = ObjectsBesideTheLevelsAt(3);
    EXPECT_EQ(ObjectsBesideTheLevelsAt(51), afterTwo);
}

}  // namespace
