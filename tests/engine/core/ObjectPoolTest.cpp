/*
 * Checks a pool that hands out copies of a template and keeps them, switched off, for later use.
 * The fixture installs the pool in a test world and gives it one template with a component that
 * counts its hooks. Most tests spawn, despawn and spawn again, then use handle equality to tell a
 * reused copy from a new one and KeptCount to see how many are waiting. Frames are run where a
 * destruction must have taken effect before the check.
 */
#include "engine/core/ObjectPool.h"

#include "engine/core/Behaviour.h"
#include "engine/core/CaptureLogSink.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/Vector3.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {
// Declared early so that the registration below can name it. Unnamed namespaces in one file are
// the same namespace, so this is the class defined further down.
class PooledProbe;
}
ENGINE_REGISTER_TYPE(PooledProbe);

namespace {

using Engine::Quaternion;
using Engine::Ref;
using Engine::SceneObject;
using Engine::Vector3;

// Counts its hooks, so a reused copy shows which ones ran again.
class PooledProbe : public Engine::Behaviour {
public:
    int Awakes = 0;
    int Enables = 0;
    int Disables = 0;
    void Awake() override { ++Awakes; }
    void OnEnable() override { ++Enables; }
    void OnDisable() override { ++Disables; }
};

class ObjectPoolTest : public ::testing::Test {
protected:
    // pool is a reference into the world of test, so test must be declared before it and be built
    // first.
    ObjectPoolTest() : pool(Engine::ObjectPool::Install(test.World())) {
        original = test.World().CreateTemplate("Arrow");
        original->AddComponent<PooledProbe>();
    }

    Ref<SceneObject> Spawn(Vector3 position = {}, Engine::Transform* parent = nullptr) {
        return pool.Spawn(*original, position, Quaternion::Identity(), parent);
    }

    Testing::TestWorld test;
    Engine::ObjectPool& pool;
    Ref<SceneObject> original;
};

TEST_F(ObjectPoolTest, InstallIsIdempotentAndFindSeesTheInstalledPool) {
    EXPECT_EQ(&Engine::ObjectPool::Install(test.World()), &pool);
    EXPECT_EQ(Engine::ObjectPool::Find(test.World()), &pool);
    // The pool belongs to one world; a second world must not see it.
    Testing::TestWorld other;
    EXPECT_EQ(Engine::ObjectPool::Find(other.World()), nullptr);
}

TEST_F(ObjectPoolTest, ADespawnedCopyIsDeactivatedKeptAndHandedOutAgainAtTheNewPlace) {
    auto parent = test.World().CreateObject("Level");
    // Far from the origin, so a spawn that took its position relative to the parent would end up
    // at z = 106 instead of 6.
    parent->GetTransform().SetPosition({0, 0, 100});
    Ref<SceneObject> first = Spawn({1, 2, 3});
    ASSERT_TRUE(first);
    EXPECT_TRUE(first->ActiveSelf());
    EXPECT_EQ(first->GetTransform().Position(), Vector3(1, 2, 3));

    pool.Despawn(*first);
    // Destruction happens at the end of a frame, so only after one has run does a live handle
    // prove that the copy was kept.
    test.Frames(1);
    ASSERT_TRUE(first) << "kept, not destroyed";
    EXPECT_FALSE(first->ActiveSelf());
    EXPECT_EQ(pool.KeptCount(*original), 1u);

    Ref<SceneObject> second = Spawn({4, 5, 6}, &parent->GetTransform());
    EXPECT_EQ(second, first) << "the kept copy is reused";
    EXPECT_TRUE(second->ActiveSelf());
    EXPECT_EQ(second->GetTransform().Parent(), &parent->GetTransform());
    EXPECT_EQ(second->GetTransform().Position(), Vector3(4, 5, 6));
    EXPECT_EQ(pool.KeptCount(*original), 0u);

    const PooledProbe& probe = *second->GetComponent<PooledProbe>();
    EXPECT_EQ(probe.Awakes, 1) << "created once";
    // Enabled at the first spawn and at the second, with one disable from the despawn between
    // them; Awake does not run again.
    EXPECT_EQ(probe.Enables, 2) << "enabled again when reused";
    EXPECT_EQ(probe.Disables, 1);
}

TEST_F(ObjectPoolTest, CopiesInUseAreNotHandedOutTwice) {
    Ref<SceneObject> a = Spawn();
    Ref<SceneObject> b = Spawn();
    EXPECT_NE(a, b);
    pool.Despawn(*a);
    // If this stored the copy a second time, the next two spawns would both return it, which the
    // last two checks would reveal.
    pool.Despawn(*a);
    EXPECT_EQ(pool.KeptCount(*original), 1u) << "a second despawn of a kept copy changes nothing";
    EXPECT_EQ(Spawn(), a);
    EXPECT_NE(Spawn(), a) << "the only kept copy is in use again";
}

TEST_F(ObjectPoolTest, AnObjectThePoolDidNotSpawnIsDestroyedAtTheEndOfTheFrame) {
    auto stranger = test.World().CreateObject("Stranger");
    // Made from the same template but not by the pool. The pool must go by what it spawned itself,
    // not by which original a copy came from.
    Ref<SceneObject> copyMadeElsewhere = test.World().Instantiate(*original);
    pool.Despawn(*stranger);
    pool.Despawn(*copyMadeElsewhere);
    EXPECT_TRUE(stranger) << "until the end of the frame";
    test.Frames(1);
    EXPECT_FALSE(stranger);
    EXPECT_FALSE(copyMadeElsewhere) << "a copy of a pooled original that the pool did not make";
    EXPECT_EQ(pool.KeptCount(*original), 0u);
}

TEST_F(ObjectPoolTest, AKeptCopyDestroyedElsewhereIsNotHandedOut) {
    Ref<SceneObject> kept = Spawn();
    pool.Despawn(*kept);
    // Destroyed behind the pool's back while waiting in it. The count must drop to 0, and the next
    // spawn must give a live copy.
    test.World().Destroy(kept);
    test.Frames(1);
    EXPECT_EQ(pool.KeptCount(*original), 0u);
    Ref<SceneObject> fresh = Spawn();
    ASSERT_TRUE(fresh);
    EXPECT_TRUE(fresh->ActiveInHierarchy());
}

TEST_F(ObjectPoolTest, CopiesGoBackToTheirOwnOriginal) {
    Ref<SceneObject> other = test.World().CreateTemplate("Ball");
    Ref<SceneObject> arrow = Spawn();
    // Two originals share one pool here. Mixing up their kept copies would hand out a ball where
    // an arrow was asked for.
    Ref<SceneObject> ball = pool.Spawn(*other, {}, Quaternion::Identity());
    pool.Despawn(*arrow);
    pool.Despawn(*ball);
    EXPECT_EQ(pool.KeptCount(*original), 1u);
    EXPECT_EQ(pool.KeptCount(*other), 1u);
    EXPECT_EQ(pool.Spawn(*other, {}, Quaternion::Identity()), ball);
    EXPECT_EQ(Spawn(), arrow);
}

// A level reserves the copies it will use: they are made at once and put away, the spawns take
// them without making more, and only a spawn beyond them makes one, saying so at debug level.
TEST_F(ObjectPoolTest, ReservedCopiesServeTheSpawnsAndOnlyOneBeyondThemIsMadeAndLogged) {
    pool.Reserve(*original, 3);
    EXPECT_EQ(pool.KeptCount(*original), 3u);
    std::vector<Ref<SceneObject>> spawned;
    for (int i = 0; i < 3; ++i) spawned.push_back(Spawn());
    // One Awake each: going through the reserve and then the spawn does not initialise a copy
    // twice.
    for (const Ref<SceneObject>& copy : spawned) EXPECT_EQ(copy->GetComponent<PooledProbe>()->Awakes, 1);
    EXPECT_EQ(pool.KeptCount(*original), 0u);
    EXPECT_EQ(test.LogLines().Count(Engine::LogLevel::Debug), 0u);

    // The reserve counts copies in use as well as kept ones: with three out, a request for two is
    // already met and adds nothing.
    pool.Reserve(*original, 2);  // three are out already
    EXPECT_EQ(pool.KeptCount(*original), 0u);
    const Ref<SceneObject> beyond = Spawn();
    ASSERT_TRUE(beyond);
    // All three reserved copies are in use, so the fourth must be a new one, and the debug line
    // about it names the template.
    EXPECT_EQ(std::count(spawned.begin(), spawned.end(), beyond), 0);
    EXPECT_TRUE(test.LogLines().Contains(Engine::LogLevel::Debug, "Arrow"));
    EXPECT_EQ(test.LogLines().Count(Engine::LogLevel::Error), 0u);
}

// An arrow stuck into a door goes back to the pool before the door's level is cleared: put away,
// it has left the door and outlives it.
TEST_F(ObjectPoolTest, ADespawnedCopyLeavesItsParentAndOutlivesIt) {
    Ref<SceneObject> door = test.World().CreateObject("Door");
    const Ref<SceneObject> copy = Spawn({0, 0, 5}, &door->GetTransform());
    pool.Despawn(*copy);
    // Checked before any frame runs: the copy leaves the door during Despawn itself, so destroying
    // the door next cannot take it along.
    EXPECT_EQ(copy->GetTransform().Parent(), nullptr);
    EXPECT_EQ(door->GetTransform().ChildCount(), 0u);
    test.World().Destroy(door);
    test.Frames(1);
    ASSERT_TRUE(copy);
    // Surviving is not enough; the copy must also still be available for reuse.
    EXPECT_EQ(Spawn(), copy);
}

}  // namespace
