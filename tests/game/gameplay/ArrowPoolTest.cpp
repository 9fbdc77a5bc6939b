#include "support/AllocationCounter.h"
#include "support/MallocCounter.h"

#include "BotLane.h"

#include "engine/core/ObjectPool.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "game/gameplay/ArrowBehaviour.h"
#include "game/gameplay/EnemyBehaviour.h"
#include "game/level/LevelManager.h"

#include <gtest/gtest.h>

namespace {

using GameplayTesting::BotLane;

class ArrowPoolTest : public BotLane {
protected:
    struct Spent {
        long Cpp = 0;
        long C = 0;  // malloc and its kin less the operator news, Bullet's among them
    };
    template <class Work>
    Spent During(Work&& work) {
        const long before = MallocCounter::Count();
        Spent spent;
        spent.Cpp = Testing::AllocationCounter::During(work);
        spent.C = MallocCounter::Count() - before - spent.Cpp;
        return spent;
    }
    // A shot and the frame that flies it; the lane's lookup of the bot is left out.
    Spent Shot() {
        EnemyBehaviour& bot = Bot();
        return During([&] {
            bot.Launch();
            Frames(1);
        });
    }
};

// A bot shoots again and again: its arrows go back to the pool and are shot again, with their
// Bullet objects, shapes and broadphase entries, so a shot after the first costs no allocation.
TEST_F(ArrowPoolTest, AShotWithAnArrowPutBackAllocatesNothing) {
    if (!MallocCounter::Available()) GTEST_SKIP() << "a sanitizer's allocator is in place";
    Load();
    Levels().StartLevel();
    Frames(1);
    Aim().SetPosition({0, 3, 60});
    // The first shots make the arrow and grow what the pool and the physics keep.
    ArrowBehaviour* first = nullptr;
    for (int warmUp = 0; warmUp < 4; ++warmUp) {
        Shot();
        first = Bot().CurrentArrow();
        ASSERT_NE(first, nullptr);
        first->Retire();
        ASSERT_TRUE(Engine::ObjectPool::Find(World())->Keeps(first->GetSceneObject()));
        Frames(1);
    }

    for (int shot = 0; shot < 3; ++shot) {
        const Spent spent = Shot();
        ArrowBehaviour* arrow = Bot().CurrentArrow();
        ASSERT_EQ(arrow, first) << "shot " << shot << " made another arrow";
        EXPECT_TRUE(arrow->GetSceneObject().ActiveInHierarchy());
        EXPECT_EQ(spent.Cpp, 0) << "shot " << shot;
        EXPECT_EQ(spent.C, 0) << "shot " << shot;
        arrow->Retire();
        Frames(1);
    }
}

}  // namespace
