#include "support/AllocationCounter.h"
#include "support/MallocCounter.h"

#include "PhysicsFixture.h"
#include "engine/physics/backends/BulletBlockRecycler.h"

#include <cstddef>
#include <cstdint>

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

// Bullet's blocks come from the recycler, which takes new ones from malloc; a counter that
// missed those would report a physics rebuild as free. A block given back serves the next
// request of its size without the heap; larger ones and stricter alignments go to the heap.
TEST_F(RebuildAllocationTest, BulletsBlocksAreCountedAndAFreedOneServesTheNextOfItsSize) {
    if (!MallocCounter::Available()) GTEST_SKIP() << "a sanitizer's allocator is in place";
    // A size Bullet itself does not ask for while these tests run, so no kept block answers it.
    constexpr std::size_t ODD_SIZE = 4000;
    void* first = nullptr;
    EXPECT_EQ(During([&] { first = Engine::BulletBlockRecycler::Allocate(ODD_SIZE, 16); }).C, 1);
    Engine::BulletBlockRecycler::Free(first);
    void* again = nullptr;
    EXPECT_EQ(During([&] { again = Engine::BulletBlockRecycler::Allocate(ODD_SIZE - 8, 16); }).C, 0);
    EXPECT_EQ(again, first) << "the freed block of that size was not reused";
    Engine::BulletBlockRecycler::Free(again);

    struct Case {
        std::size_t Size;
        int Alignment;
    };
    for (const Case& big : {Case{100000, 16}, Case{64, 64}}) {
        void* block = nullptr;
        EXPECT_EQ(During([&] { block = Engine::BulletBlockRecycler::Allocate(big.Size, big.Alignment); }).C, 1)
            << big.Size << " bytes aligned to " << big.Alignment;
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(block) % static_cast<std::uintptr_t>(big.Alignment), 0u);
        static_cast<char*>(block)[big.Size - 1] = 1;  // the whole block is the caller's
        Engine::BulletBlockRecycler::Free(block);
    }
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
