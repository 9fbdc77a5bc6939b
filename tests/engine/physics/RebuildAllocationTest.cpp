#include "support/AllocationCounter.h"
#include "support/MallocCounter.h"

#include "PhysicsFixture.h"

namespace Testing {
namespace {

class RebuildAllocationTest : public PhysicsFixture {
protected:
    // C allocations (Bullet's among them) made while the work runs, and the C++ ones.
    struct Spent {
        long Cpp = 0;
        long C = 0;
    };
    template <class Work>
    Spent During(Work&& work) {
        const long before = MallocCounter::Count();
        Spent spent;
        spent.Cpp = AllocationCounter::During(work);
        spent.C = MallocCounter::Count() - before - spent.Cpp;
        return spent;
    }
};

// Bullet allocates through malloc from its own library; a counter that missed those would report
// a physics rebuild as free.
TEST_F(RebuildAllocationTest, CountsWhatThePhysicsLibraryAllocates) {
    if (!MallocCounter::Available()) GTEST_SKIP() << "a sanitizer's allocator is in place";
    Engine::Ref<Engine::SceneObject> box = Box("Box", {0, 0, 0}, {1, 1, 1});
    EXPECT_GT(During([&] { Body(*box); }).C, 0) << "the body's Bullet objects were not counted";
}

// An arrow that sticks into a door: its body turns kinematic, its colliders go off and it joins
// the door; each of those rebuilds it. Taken out and put back, its Bullet objects, shapes and
// broadphase entries are reused: nothing at all is allocated, Bullet's own included.
TEST_F(RebuildAllocationTest, AnObjectRebuiltAgainReusesItsBodyShapesAndBroadphaseEntries) {
    if (!MallocCounter::Available()) GTEST_SKIP() << "a sanitizer's allocator is in place";
    Engine::Ref<Engine::SceneObject> door = Box("Door", {0, 0, 5}, {2, 2, 0.2f});
    Engine::Ref<Engine::SceneObject> arrow = Box("Arrow", {0, 1, 0}, {0.1f, 0.1f, 1});
    Engine::Ref<Engine::BoxCollider> tip = arrow->AddComponent<Engine::BoxCollider>();
    tip->SetSize({0.2f, 0.2f, 0.2f});
    tip->SetCenter({0, 0, 0.5f});
    tip->SetIsTrigger(true);
    Engine::Ref<Engine::BoxCollider> shaft = arrow->GetComponent<Engine::BoxCollider>();
    Engine::Ref<Engine::RigidBody> body = Body(*arrow);
    Steps(1);

    const auto stickAndFree = [&] {
        body->SetIsKinematic(true);
        shaft->SetEnabled(false);
        tip->SetEnabled(false);
        arrow->GetTransform().SetParent(&door->GetTransform());
        arrow->GetTransform().SetParent(nullptr);
        shaft->SetEnabled(true);
        tip->SetEnabled(true);
        body->SetIsKinematic(false);
    };
    stickAndFree();  // the first time grows what is kept
    const Spent spent = During(stickAndFree);
    EXPECT_EQ(spent.Cpp, 0);
    EXPECT_EQ(spent.C, 0) << "Bullet objects, shapes or broadphase entries were made anew";

    // Put back, it falls as a body again.
    const float startY = arrow->GetTransform().Position().y;
    Steps(5);
    EXPECT_LT(arrow->GetTransform().Position().y, startY);
}

}  // namespace
}  // namespace Testing
