/*
 * Checks what handles to destroyed objects do: they turn false, throw with the last known path,
 * and go on naming the same object. The fixture builds a three-level hierarchy and holds only its
 * lowest object and the component on it. Tests destroy something, run a frame so that the
 * destruction takes effect, and then often create many short-lived objects to make the world reuse
 * memory. Block addresses are compared only as numbers, to see which blocks are reused and which
 * stay reserved while a handle points to them.
 */
#include "engine/core/Behaviour.h"
#include "engine/core/MissingReferenceError.h"
#include "engine/core/Transform.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <utility>
#include <vector>

using Engine::Ref;
using Engine::SceneObject;

namespace {

class Lamp : public Engine::Behaviour {};

// Returns the text of the error that Get throws for an absent handle. If nothing is thrown, the
// fallback text makes the caller's comparison fail legibly.
template <class T>
std::string MessageOf(const Ref<T>& absent) {
    try {
        absent.Get();
    } catch (const Engine::MissingReferenceError& error) {
        return error.what();
    }
    return "no error";
}

// "Level/Door/Panel" with a lamp on the panel. Only the panel and its lamp are held,
// so nothing watches the level or the door.
class ObjectLifeTest : public ::testing::Test {
protected:
    ObjectLifeTest() {
        Ref<SceneObject> level = world().CreateObject("Level");
        Ref<SceneObject> door = world().CreateObject("Door", &level->GetTransform());
        panel = world().CreateObject("Panel", &door->GetTransform());
        lamp = panel->AddComponent<Lamp>();
    }

    Engine::World& world() { return test.World(); }
    // 0 is the panel, 1 the door and 2 the level. The level has no parent, so a larger number
    // would step through null. Call it while the panel is still alive.
    SceneObject& Ancestor(int levelsUp) {
        Engine::Transform* t = &panel->GetTransform();
        for (int i = 0; i < levelsUp; ++i) t = t->Parent();
        return t->GetSceneObject();
    }
    // Objects made and destroyed without holding them, so their blocks go back to the pool.
    std::set<const void*> Churn(int count) {
        std::set<const void*> blocks;
        // Holding the handles until the loop ends keeps the blocks of one call distinct, as a held
        // block is not given out again.
        std::vector<Ref<SceneObject>> made;
        for (int i = 0; i < count; ++i) {
            made.push_back(world().CreateObject("Churn"));
            blocks.insert(made.back().Identity());
            world().Destroy(made.back());
        }
        // The handles must go before the frame runs and the objects are freed, or their blocks
        // would stay reserved.
        made.clear();
        test.Frames(1);
        return blocks;
    }

    // Declared before the handles, so they are destroyed first and the world outlives them.
    Testing::TestWorld test;
    Ref<SceneObject> panel;
    Ref<Lamp> lamp;
};

class DestroyedAncestorTest : public ObjectLifeTest, public ::testing::WithParamInterface<int> {};

TEST_P(DestroyedAncestorTest, AbsentHandlesNameTheLastPathAfterTheObjectAndItsParentsAreFreed) {
    // Destroying the door or the level takes the panel and its lamp along, so all three cases must
    // give the same messages.
    world().Destroy(Ancestor(GetParam()));
    test.Frames(1);
    Churn(2000);  // the freed objects' blocks serve other objects meanwhile
    EXPECT_FALSE(panel);
    EXPECT_FALSE(lamp);
    EXPECT_EQ(MessageOf(panel), "Missing SceneObject: 'Level/Door/Panel' has been destroyed");
    EXPECT_EQ(MessageOf(lamp), "Missing Lamp: 'Level/Door/Panel (Lamp)' has been destroyed");
}

INSTANTIATE_TEST_SUITE_P(LevelsUp, DestroyedAncestorTest, ::testing::Values(0, 1, 2),
                         [](const ::testing::TestParamInfo<int>& test) {
                             // Becomes the suffix of the test name, which must be unique and made
                             // of letters, digits or underscores.
                             return std::string(test.param == 0 ? "Panel" : test.param == 1 ? "Door" : "Level");
                         });

TEST_F(ObjectLifeTest, AComponentDestroyedOnItsOwnIsNamedWithItsLiveObject) {
    // Destroys the component only; the object must stay alive and merely stop finding it.
    world().Destroy(*lamp.Get());
    test.Frames(1);
    EXPECT_TRUE(panel);
    EXPECT_FALSE(lamp);
    EXPECT_FALSE(panel->GetComponent<Lamp>());
    EXPECT_EQ(MessageOf(lamp), "Missing Lamp: 'Level/Door/Panel (Lamp)' has been destroyed");
}

TEST_F(ObjectLifeTest, StaleHandlesStayAbsentWhileTheBlocksAroundThemAreRecycled) {
    std::vector<Ref<SceneObject>> stale;
    std::set<const void*> staleBlocks;
    for (int i = 0; i < 600; ++i) {
        stale.push_back(world().CreateObject("Stale" + std::to_string(i)));
        // Taken while the object is alive; later only the address is compared.
        staleBlocks.insert(stale.back().Identity());
        world().Destroy(stale.back());
    }
    test.Frames(1);

    // Two rounds are needed: blocks shared by both prove that the pool does reuse memory. Without
    // that, finding no stale block among the new ones would prove nothing.
    const std::set<const void*> first = Churn(1500);
    const std::set<const void*> second = Churn(1500);
    std::vector<const void*> reused;
    // std::set keeps the addresses sorted, which set_intersection requires of both inputs.
    std::set_intersection(first.begin(), first.end(), second.begin(), second.end(), std::back_inserter(reused));
    EXPECT_FALSE(reused.empty()) << "freed blocks nobody holds serve new objects";
    for (const std::set<const void*>* churned : {&first, &second}) {
        std::vector<const void*> taken;
        std::set_intersection(churned->begin(), churned->end(), staleBlocks.begin(), staleBlocks.end(),
                              std::back_inserter(taken));
        EXPECT_TRUE(taken.empty()) << "a block still held by a handle went to a new object";
    }
    for (std::size_t i = 0; i < stale.size(); ++i) {
        ASSERT_FALSE(stale[i]);
        ASSERT_EQ(MessageOf(stale[i]), "Missing SceneObject: 'Stale" + std::to_string(i) + "' has been destroyed");
    }

    // The counterpart of the check above: once the handles are gone, the same blocks must turn up
    // again.
    stale.clear();
    const std::set<const void*> after = Churn(600);
    std::vector<const void*> released;
    std::set_intersection(after.begin(), after.end(), staleBlocks.begin(), staleBlocks.end(),
                          std::back_inserter(released));
    EXPECT_FALSE(released.empty()) << "the blocks of dropped handles are reused";
}

TEST_F(ObjectLifeTest, CopiedMovedAndSelfAssignedHandlesKeepNamingTheSameObject) {
    Ref<SceneObject> copy = panel;
    Ref<SceneObject> moved = std::move(copy);
    Ref<SceneObject>& alias = moved;
    // Self-assignment through a reference. An assignment that let go of its old target before
    // taking the new one could lose the object here.
    moved = alias;
    Ref<Engine::Object> widened = Ref<SceneObject>(moved);
    world().Destroy(panel);
    test.Frames(1);
    EXPECT_FALSE(moved);
    EXPECT_FALSE(widened);
    // Absent handles still compare by the object they named, not as equal because both are empty.
    EXPECT_TRUE(moved == panel);
    EXPECT_TRUE(widened == panel);
    EXPECT_EQ(MessageOf(moved), "Missing SceneObject: 'Level/Door/Panel' has been destroyed");
    // The type in the message is that of the handle, so the widened one says Object for the same
    // path.
    EXPECT_EQ(MessageOf(widened), "Missing Object: 'Level/Door/Panel' has been destroyed");
}

}  // namespace
