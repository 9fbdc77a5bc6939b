#include "InProcessGame.h"

#include "engine/core/ObjectPool.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "game/level/LevelInfo.h"
#include "game/level/LevelManager.h"

#include <gtest/gtest.h>

#include <algorithm>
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
    // The live objects outside the level objects, the fewest while the level is played (arrows in
    // flight and effects come and go). The levels' own objects are left out: later levels take
    // other templates, of other sizes; so are the copies the object pool keeps for the next shots,
    // as many as the level with most archers asked for.
    std::size_t FewestObjectsBesideTheLevelsDuring(int level) {
        const auto at = [&](int wanted) { return LevelManager::Instance()->Level() >= wanted; };
        EXPECT_TRUE(PlayUntil([&] { return at(level); }, 60 * 60 * 60)) << "level " << level;
        std::size_t fewest = session->World().ObjectCount();
        EXPECT_TRUE(PlayUntil([&] {
            fewest = std::min(fewest, ObjectsBesideTheLevels());
            return at(level + 1);
        })) << "level "
            << level << " did not end";
        return fewest;
    }
    std::size_t ObjectsBesideTheLevels() {
        const Engine::ObjectPool* pool = Engine::ObjectPool::Find(session->World());
        std::size_t inLevels = 0;
        for (Engine::Scene* scene : session->World().LoadedScenes())
            for (Engine::SceneObject* root : scene->Roots())
                if (root->GetComponent<LevelInfo>() || (pool && pool->Keeps(*root)))
                    inLevels += SubtreeSize(root->GetTransform());
        return session->World().ObjectCount() - inLevels;
    }
};

TEST_F(LevelObjectsTest, FiftyLevelsLeaveNoMoreObjectsBehindThanTwo) {
    Start(AutoplayMode::Play, 1);
    const std::size_t afterTwo = FewestObjectsBesideTheLevelsDuring(3);
    EXPECT_EQ(FewestObjectsBesideTheLevelsDuring(51), afterTwo);
}

}  // namespace
