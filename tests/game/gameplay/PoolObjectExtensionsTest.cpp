/*
 * Checks that Despawn returns a copy spawned by the world's pool to that pool, and has an object
 * from elsewhere removed by the end of the frame.
 */
#include "game/gameplay/PoolObjectExtensions.h"

#include "engine/core/ObjectPool.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Vector3.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

namespace {

TEST(PoolObjectExtensionsTest, APooledCopyGoesBackToThePoolAndAnyOtherObjectIsRemoved) {
    Testing::TestWorld test;
    Engine::ObjectPool& pool = Engine::ObjectPool::Install(test.World());
    auto original = test.World().CreateTemplate("Shard");
    auto pooled = pool.Spawn(*original, {0, 1, 0}, Engine::Quaternion::Identity());
    auto loose = test.World().CreateObject("Loose");

    PoolObjectExtensions::Despawn(*pooled);
    PoolObjectExtensions::Despawn(*loose);
    test.Frames(1);
    // The handle still holds because the copy was switched off, not destroyed, and the pool counts
    // it under the template it was spawned from.
    ASSERT_TRUE(pooled);
    EXPECT_FALSE(pooled->ActiveSelf());
    EXPECT_EQ(pool.KeptCount(*original), 1u);
    EXPECT_FALSE(loose);
}

TEST(PoolObjectExtensionsTest, InAWorldWithoutAPoolTheObjectIsRemoved) {
    Testing::TestWorld test;
    auto loose = test.World().CreateObject("Loose");
    PoolObjectExtensions::Despawn(*loose);
    EXPECT_TRUE(loose) << "until the end of the frame";
    test.Frames(1);
    EXPECT_FALSE(loose);
    // Uses Find because Install would itself give the world a pool and spoil the check.
    EXPECT_EQ(Engine::ObjectPool::Find(test.World()), nullptr) << "despawning installs no pool";
}

}  // namespace
