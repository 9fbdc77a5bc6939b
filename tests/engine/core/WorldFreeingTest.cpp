/*
 * Checks what the world does to frame hooks, routines and scenes when objects are freed, including
 * while it is still working through them. Numbered behaviours append to one list owned by the
 * fixture, so the list shows who was updated and in what order. A requested destruction is carried
 * out within the next frame, whereas unloading a scene frees its objects at once, and the tests
 * step frames accordingly. The last ones free things from inside destroy hooks, which makes the
 * world re-enter its own freeing code.
 */
#include "engine/core/Behaviour.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

using Engine::Ref;
using Engine::SceneObject;

namespace {

// Writes its number into a shared list on every per-frame hook.
class Numbered : public Engine::Behaviour {
public:
    Numbered(int assignedNumber, std::vector<int>& updateLog) : number(assignedNumber), updates(updateLog) {}
    void Update() override { updates.push_back(number); }

private:
    int number;
    std::vector<int>& updates;
};

// The count rises before the wait, and StartRoutine runs the body up to its first wait. A fresh
// routine therefore stands at 1 before a frame has passed, and gains one for each frame that
// resumes it.
Engine::Routine CountFrames(int& counter) {
    for (;;) {
        ++counter;
        co_await Engine::Wait::NextFrame();
    }
}

class WorldFreeingTest : public ::testing::Test {
protected:
    Engine::World& world() { return test.World(); }
    Ref<SceneObject> MakeNumbered(int number) {
        Ref<SceneObject> object = world().CreateObject("N" + std::to_string(number));
        object->AddComponent<Numbered>(number, updates);
        return object;
    }
    // Clearing first limits the result to this one frame, whatever earlier frames have written.
    std::vector<int> OneFrame() {
        updates.clear();
        test.Frames(1);
        return updates;
    }

    // Declared before the world so that it is destroyed after it: the behaviours hold a reference
    // to this list.
    std::vector<int> updates;
    Testing::TestWorld test;
};

// Enough destructions that the frame list closes its gaps, with objects made in between.
TEST_F(WorldFreeingTest, FrameHooksKeepCreationOrderAcrossManyDestructions) {
    std::vector<Ref<SceneObject>> objects;
    for (int i = 0; i < 300; ++i) objects.push_back(MakeNumbered(i));
    test.Frames(1);
    std::vector<int> expected;
    for (int i = 0; i < 300; ++i) {
        // Every third object stays, which leaves 100 of the 300; with the ten made later, 110 are
        // expected.
        if (i % 3 == 0)
            expected.push_back(i);
        else
            world().Destroy(objects[static_cast<std::size_t>(i)]);
    }
    test.Frames(1);
    for (int i = 300; i < 310; ++i) {
        MakeNumbered(i);
        expected.push_back(i);
    }
    test.Frames(1);  // first-frame hooks of the new ones
    EXPECT_EQ(OneFrame(), expected);
    EXPECT_EQ(world().ObjectCount(), expected.size());
    // References to the survivors must still resolve after their neighbours are gone.
    for (int i = 0; i < 300; i += 3) EXPECT_TRUE(objects[static_cast<std::size_t>(i)]) << i;
}

TEST_F(WorldFreeingTest, ABehaviourFreedBeforeItsFirstFrameLeavesTheOthersToStart) {
    MakeNumbered(1);
    Engine::Scene& level = world().CreateScene("Level");
    world().SetActiveScene(level);
    MakeNumbered(2);
    // New objects go into the active scene, so switching back puts number 3 outside the scene
    // about to be unloaded.
    world().SetActiveScene(*world().LoadedScenes().front());
    MakeNumbered(3);
    world().UnloadScene(level);  // frees its object at once, while it waits for its first frame
    EXPECT_EQ(OneFrame(), (std::vector<int>{1, 3}));
}

TEST_F(WorldFreeingTest, DestroyingABehaviourStopsItsRoutinesAndNoOthers) {
    int doomedCount = 0, keptCount = 0, secondOfKept = 0;
    Ref<SceneObject> doomed = MakeNumbered(1);
    Ref<SceneObject> kept = MakeNumbered(2);
    doomed->GetComponent<Numbered>()->StartRoutine(CountFrames(doomedCount));
    Engine::RoutineHandle second = kept->GetComponent<Numbered>()->StartRoutine(CountFrames(secondOfKept));
    kept->GetComponent<Numbered>()->StartRoutine(CountFrames(keptCount));
    world().Destroy(doomed);
    test.Frames(1);
    // One step came from StartRoutine and one from the frame in which the destruction was still
    // pending; after that the routine is gone.
    EXPECT_EQ(doomedCount, 2);
    EXPECT_EQ(world().Routines().RunningCount(), 2u);
    kept->GetComponent<Numbered>()->StopRoutine(second);
    test.Frames(2);
    EXPECT_EQ(doomedCount, 2);
    EXPECT_EQ(secondOfKept, 2);
    // One step at the start plus three frames. Its sibling routine was stopped by handle after the
    // first frame and so stays at 2.
    EXPECT_EQ(keptCount, 4);
    EXPECT_FALSE(world().Routines().IsRunning(second));
}

TEST_F(WorldFreeingTest, DeactivatingStopsTheRoutinesOfThatObjectOnly) {
    int hiddenCount = 0, shownCount = 0;
    Ref<SceneObject> hidden = MakeNumbered(1);
    Ref<SceneObject> shown = MakeNumbered(2);
    hidden->GetComponent<Numbered>()->StartRoutine(CountFrames(hiddenCount));
    shown->GetComponent<Numbered>()->StartRoutine(CountFrames(shownCount));
    hidden->SetActive(false);
    hidden->SetActive(true);
    test.Frames(2);
    // Activating the object again does not revive its routine, so the count keeps the single step
    // made at the start.
    EXPECT_EQ(hiddenCount, 1);
    EXPECT_EQ(shownCount, 3);
}

// Unloads its own scene from its destroy hook.
class UnloadsItsSceneOnDestroy : public Engine::Behaviour {
public:
    // When an unload is what triggered this hook, the call asks again for a scene that is already
    // on its way out. Otherwise the unload begins here, in the middle of destroying a single
    // object.
    void OnDestroy() override { GetWorld().UnloadScene(GetSceneObject().GetScene()); }
};

struct SelfUnloadCase {
    const char* Name;
    bool StartedByUnload;  // otherwise by destroying the object whose hook unloads
};

// GoogleTest finds this overload by argument type and uses it to print the parameter by its name
// instead of as raw bytes.
void PrintTo(const SelfUnloadCase& c, std::ostream* out) { *out << c.Name; }

class SelfUnloadTest : public WorldFreeingTest, public ::testing::WithParamInterface<SelfUnloadCase> {};

TEST_P(SelfUnloadTest, ADestroyHookThatUnloadsItsOwnSceneTakesTheSceneOnce) {
    Engine::Scene& level = world().CreateScene("Level");
    world().SetActiveScene(level);
    Ref<SceneObject> self = world().CreateObject("Self");
    self->AddComponent<UnloadsItsSceneOnDestroy>();
    Ref<SceneObject> other = MakeNumbered(1);
    world().SetActiveScene(*world().LoadedScenes().front());
    Ref<SceneObject> kept = MakeNumbered(2);
    // The unload frees both objects right here, while Destroy leaves the work to the frame that
    // follows. The expectations after that frame are the same for both.
    if (GetParam().StartedByUnload)
        world().UnloadScene(level);
    else
        world().Destroy(self);
    test.Frames(1);
    EXPECT_FALSE(self);
    EXPECT_FALSE(other);
    EXPECT_TRUE(kept);
    EXPECT_EQ(world().LoadedScenes().size(), 2u);
    EXPECT_EQ(world().ObjectCount(), 1u);
    EXPECT_EQ(OneFrame(), (std::vector<int>{2}));
}

INSTANTIATE_TEST_SUITE_P(Starts, SelfUnloadTest,
                         ::testing::Values(SelfUnloadCase{"ByUnload", true}, SelfUnloadCase{"ByDestroy", false}),
                         [](const ::testing::TestParamInfo<SelfUnloadCase>& test) {
                             // Becomes the suffix of the test name, so it has to be unique and
                             // made of letters, digits or underscores.
                             return std::string(test.param.Name);
                         });

// Destroy hooks that keep making objects while the world ends: teardown still frees everything.
class Respawner : public Engine::Behaviour {
public:
    // Must be set straight after the component is added, because the destroy hook dereferences it
    // without a check.
    int* Made = nullptr;
    // Each destroyed object leaves a new one behind, so freeing until nothing is left would not
    // end by itself.
    void OnDestroy() override {
        ++*Made;
        GetWorld().CreateObject("Again")->AddComponent<Respawner>()->Made = Made;
    }
};

TEST(WorldTeardownTest, EndsEvenWhenDestroyHooksKeepMakingObjects) {
    // Lives outside the block because the hooks still count into it while the world is being
    // destroyed.
    int made = 0;
    {
        Testing::TestWorld test;
        test.World().CreateObject("First")->AddComponent<Respawner>()->Made = &made;
    }
    // More than one means that objects made during teardown got their destroy hook too; the upper
    // bound shows that the world stops giving in to new ones.
    EXPECT_GT(made, 1);
    EXPECT_LT(made, 10);
}

}  // namespace
