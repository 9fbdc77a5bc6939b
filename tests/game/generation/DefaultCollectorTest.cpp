/*
 * Checks how a collector lets go of objects: they leave its list at once but are destroyed when
 * the frame ends. The fixture collects One, Two and Three in that order and keeps its own
 * references, so a test can still ask about an object the collector has dropped. Tests look at the
 * list, run a frame, then look at the references.
 */
#include "game/generation/DefaultCollector.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <vector>

using Engine::Ref;
using Engine::SceneObject;
using Varidezeroz::Core::DefaultCollector;

namespace {

class DefaultCollectorTest : public ::testing::Test {
protected:
    DefaultCollectorTest() {
        collector = test.World().CreateObject("Collector")->AddComponent<DefaultCollector>();
        for (const char* name : {"One", "Two", "Three"}) {
            entities.push_back(test.World().CreateObject(name));
            collector->Collect(entities.back());
        }
    }

    Testing::TestWorld test;
    Ref<DefaultCollector> collector;
    std::vector<Ref<SceneObject>> entities;
};

TEST_F(DefaultCollectorTest, ClearFirstAndClearLastDestroyAtTheEndOfTheFrame) {
    collector->ClearFirst();
    collector->ClearLast();
    EXPECT_TRUE(entities[0]) << "still readable until the frame ends";
    // With One and Three dropped, Two is left as both the first and the last entity.
    ASSERT_EQ(collector->Collection().size(), 1u);
    EXPECT_TRUE(collector->FirstCollectedEntity() == entities[1]);
    EXPECT_TRUE(collector->LastCollectedEntity() == entities[1]);
    test.Frames(1);
    EXPECT_FALSE(entities[0]);
    EXPECT_TRUE(entities[1]);
    EXPECT_FALSE(entities[2]);
}

TEST_F(DefaultCollectorTest, ClearDestroysEverythingAndEmptiesTheList) {
    collector->Clear();
    EXPECT_TRUE(collector->Collection().empty());
    EXPECT_FALSE(collector->FirstCollectedEntity());
    EXPECT_FALSE(collector->LastCollectedEntity());
    test.Frames(1);
    for (const Ref<SceneObject>& entity : entities) EXPECT_FALSE(entity);
    // On an empty list both calls have to return quietly; an exception here fails the test.
    collector->ClearFirst();
    collector->ClearLast();
}

TEST_F(DefaultCollectorTest, ClearOfAnObjectDestroysItOnlyIfItIsHeld) {
    const Ref<SceneObject> stranger = test.World().CreateObject("Stranger");
    collector->Clear(Ref<Engine::Object>(stranger));
    collector->Clear(Ref<Engine::Object>(entities[1]));
    test.Frames(1);
    EXPECT_TRUE(stranger);
    EXPECT_FALSE(entities[1]);
    ASSERT_EQ(collector->Collection().size(), 2u);
    // Two left the middle of the list, so Three moved up from index 2 to 1.
    EXPECT_TRUE(collector->Collection()[1] == entities[2]);
}

}  // namespace
