/*
 * Checks which colliders meet, what trigger messages each side hears, and what line casts hit. The
 * fixture records messages in a journal as lines of listener, message and other object, and tests
 * compare the order and number of those lines after some steps. Most tests share a still trigger
 * zone and a runner flying through it; the cast tests switch both off so that only their own boxes
 * can be hit.
 */
#include "PhysicsFixture.h"

#include "engine/core/ProjectSettings.h"
#include "engine/physics/RaycastHit.h"

#include <algorithm>
#include <functional>

namespace {

using Engine::Vector3;
using Testing::PhysicsFixture;

class ContactTest : public PhysicsFixture {
protected:
    // A zone at the origin and a body that flies through it along +Z at 6 units a second.
    ContactTest() {
        // The zone spans z from -0.5 to 0.5 and the runner reaches 0.25 to each side of its
        // centre, so they overlap while the centre is between -0.75 and 0.75. At 0.1 a step from
        // -1.5 that is about steps 8 to 22.
        zone = Box("Zone", {0, 0, 0}, {2, 2, 1}, true);
        runner = Box("Runner", {0, 0, -1.5f}, {0.5f, 0.5f, 0.5f});
        auto body = Body(*runner);
        body->SetUseGravity(false);
        body->SetVelocity({0, 0, 6});
        Record(*zone);
        Record(*runner);
    }
    // Counts whole lines that match exactly, so the listener must come first: "Zone TriggerEnter
    // Runner" and "Runner TriggerEnter Zone" are counted apart.
    long CountOf(const std::string& line) const { return std::count(journal.begin(), journal.end(), line); }

    Engine::Ref<Engine::SceneObject> zone;
    Engine::Ref<Engine::SceneObject> runner;
};

TEST_F(ContactTest, TriggerEnterStayExitReachBothObjectsInOrder) {
    // Forty steps take the runner to about z = 2.5, well past the zone, so the exit is in the
    // journal as well.
    Steps(40);
    ASSERT_FALSE(journal.empty());
    EXPECT_EQ(journal.front(), "Zone TriggerEnter Runner");
    EXPECT_EQ(journal[1], "Runner TriggerEnter Zone");
    EXPECT_EQ(journal[journal.size() - 2], "Zone TriggerExit Runner");
    EXPECT_EQ(journal.back(), "Runner TriggerExit Zone");
    EXPECT_EQ(CountOf("Zone TriggerEnter Runner"), 1);
    EXPECT_EQ(CountOf("Runner TriggerExit Zone"), 1);
    // The overlap lasts about fifteen steps; the low limit leaves room for when exactly contact
    // begins and ends.
    EXPECT_GT(CountOf("Zone TriggerStay Runner"), 5);
    EXPECT_EQ(CountOf("Zone TriggerStay Runner"), CountOf("Runner TriggerStay Zone"));
    EXPECT_EQ(physics.TouchingPairCount(), 0u);
}

// One way for the zone to stop being there; the name becomes the name of the test case.
struct LeaveCase {
    const char* Name;
    std::function<void(Engine::World&, Engine::SceneObject& zone)> Leave;
};

class TriggerLeavesWhileInside : public ContactTest, public ::testing::WithParamInterface<LeaveCase> {};

// The zone goes away while the runner is inside: the runner hears one exit, and a hook that
// ran after the zone was freed would be caught by the address sanitizer.
TEST_P(TriggerLeavesWhileInside, TheOtherSideHearsOneExit) {
    // After eighteen steps the runner's centre is at about z = 0.3, still inside the zone, so the
    // exit that follows is caused by the zone leaving and not by the runner flying out.
    Steps(18);
    ASSERT_EQ(CountOf("Runner TriggerEnter Zone"), 1);
    GetParam().Leave(world(), *zone);
    // Runs on past the moment when the runner would have left anyway, which would show up as a
    // second exit if the pair had not been forgotten.
    Steps(40);
    EXPECT_EQ(CountOf("Runner TriggerExit Zone"), 1);
    EXPECT_EQ(physics.TouchingPairCount(), 0u);
    // Searches from the exit onwards, because a stay after it would mean that the runner still
    // felt a zone that had gone.
    const auto exit = std::find(journal.begin(), journal.end(), "Runner TriggerExit Zone");
    EXPECT_EQ(std::count(exit, journal.end(), "Runner TriggerStay Zone"), 0);
}

// The ways differ in what is left behind: a switched-off collider, an inactive object, no object
// at all, or an object without its collider.
INSTANTIATE_TEST_SUITE_P(
    Ways, TriggerLeavesWhileInside,
    ::testing::Values(
        LeaveCase{"Disabled", [](Engine::World&,
                                 Engine::SceneObject& z) { z.GetComponent<Engine::BoxCollider>()->SetEnabled(false); }},
        LeaveCase{"Deactivated", [](Engine::World&, Engine::SceneObject& z) { z.SetActive(false); }},
        LeaveCase{"Destroyed", [](Engine::World& w, Engine::SceneObject& z) { w.Destroy(z); }},
        LeaveCase{"ColliderDestroyed",
                  [](Engine::World& w, Engine::SceneObject& z) { w.Destroy(*z.GetComponent<Engine::BoxCollider>()); }}),
    [](const auto& test) { return std::string(test.param.Name); });

// A behaviour that destroys the zone from the zone's own enter hook: the runner is told its
// exit once, before the zone is freed.
TEST_F(ContactTest, ZoneDestroyedFromItsOwnEnterHook) {
    struct Destroyer : Engine::Behaviour {
        // Destroys the object while its own message is still being delivered, the hardest moment
        // for the contact bookkeeping.
        void OnTriggerEnter(Engine::Collider&) override { GetWorld().Destroy(GetSceneObject()); }
    };
    zone->AddComponent<Destroyer>();
    Steps(40);
    EXPECT_EQ(CountOf("Runner TriggerEnter Zone"), 1);
    EXPECT_EQ(CountOf("Runner TriggerExit Zone"), 1);
    // The reference turns false once its object is destroyed, so this shows that the zone is
    // really gone.
    EXPECT_FALSE(zone);
}

TEST_F(ContactTest, LayerMatrixKeepsLayersApart) {
    Engine::ProjectSettings project;
    project.SetLayerName(8, "HitZone");
    project.SetLayerName(10, "StopZone");
    project.SetLayersCollide(8, 10, false);
    world().SetProject(project);
    // Set after SetProject, so that the runner still covers 0.1 a step whatever step length the
    // new project brought.
    world().Time().SetFixedDeltaTime(1.0f / 60.0f);
    zone->SetLayer(8);
    runner->SetLayer(10);
    Steps(40);
    EXPECT_TRUE(journal.empty());
    // The runner has flown past the zone by now, so a new layer alone would show nothing; it is
    // put back in the middle to overlap again.
    runner->SetLayer(0);
    runner->GetTransform().SetPosition({0, 0, 0});
    Steps(2);
    EXPECT_EQ(CountOf("Runner TriggerEnter Zone"), 1) << "a layer change at run time is seen";
}

TEST_F(ContactTest, StaticCollidersNeverPair) {
    auto wall = Box("Wall", {0, 0, 0}, {1, 1, 1});
    Record(*wall);
    // The runner has the only body here. With it out of the way before the first step, just the
    // zone and the wall remain, overlapping and both without a body.
    runner->SetActive(false);
    Steps(5);
    EXPECT_TRUE(journal.empty()) << "a static trigger overlapping a static box";
}

struct CarriedTriggerCase {
    const char* Name;
    bool Kinematic;      // moved by code each step, else flying at 6 units a second
    bool SolidStanding;  // what it meets is a solid box, else a trigger
};

class TriggerCarriedByABody : public PhysicsFixture, public ::testing::WithParamInterface<CarriedTriggerCase> {};

// A trigger on an object with a body moves with it (an arrow's head, a zone carried by a runner),
// so it meets colliders that stand still, solid or trigger, whatever moves the body.
TEST_P(TriggerCarriedByABody, MeetsWhatStandsStill) {
    auto standing = Box("Standing", {0, 0, 0}, {2, 2, 1}, !GetParam().SolidStanding);
    auto carried = Box("Carried", {0, 0, -1.5f}, {0.5f, 0.5f, 0.5f}, true);
    auto body = Body(*carried, GetParam().Kinematic);
    body->SetUseGravity(false);
    if (!GetParam().Kinematic) body->SetVelocity({0, 0, 6});
    Record(*standing);
    Record(*carried);
    for (int step = 1; step <= 40; ++step) {
        // Written straight to the transform, not through MovePosition. The pace of 0.1 a step
        // equals 6 units a second, so the kinematic and the flying trigger pass the standing box
        // at the same steps.
        if (GetParam().Kinematic) carried->GetTransform().SetPosition({0, 0, -1.5f + step * 0.1f});
        Steps(1);
    }
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "Carried TriggerEnter Standing"), 1);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "Carried TriggerExit Standing"), 1);
}

INSTANTIATE_TEST_SUITE_P(Ways, TriggerCarriedByABody,
                         ::testing::Values(CarriedTriggerCase{"DynamicIntoTrigger", false, false},
                                           CarriedTriggerCase{"DynamicIntoSolid", false, true},
                                           CarriedTriggerCase{"KinematicIntoTrigger", true, false},
                                           CarriedTriggerCase{"KinematicIntoSolid", true, true}),
                         [](const auto& test) { return std::string(test.param.Name); });

TEST_F(ContactTest, LinecastFindsTheFirstHitHonoursTheMaskAndSkipsIgnoreRaycast) {
    auto near = Box("Near", {0, 0, 5}, {2, 2, 1});
    auto far = Box("Far", {0, 0, 10}, {2, 2, 1});
    near->SetLayer(9);
    // The cast starts at the origin, inside the zone, so zone and runner are switched off to keep
    // them out of the result.
    zone->SetActive(false);
    runner->SetActive(false);

    Engine::RaycastHit hit;
    ASSERT_TRUE(physics.Linecast({0, 0, 0}, {0, 0, 20}, hit));
    EXPECT_EQ(&hit.Hit->GetSceneObject(), near.Get());
    // The near box is centred at z = 5 and 1 deep, so the line meets its face at 4.5. The normal
    // points back towards the start of the line.
    EXPECT_NEAR(hit.Point.z, 4.5f, 1e-3f);
    EXPECT_NEAR(hit.Normal.z, -1.0f, 1e-3f);
    EXPECT_NEAR(hit.Distance, 4.5f, 1e-3f);

    // With layer 9 taken out of the mask the line passes through the near box and reaches the far
    // one.
    ASSERT_TRUE(physics.Linecast({0, 0, 0}, {0, 0, 20}, hit, ~Engine::LayerMask::FromLayer(9).Value));
    EXPECT_EQ(&hit.Hit->GetSceneObject(), far.Get());

    far->SetLayer(Engine::ProjectSettings::IGNORE_RAYCAST_LAYER);
    // The mask still includes the far box's new layer, yet the box is not hit: that layer is left
    // out of casts whatever the mask says.
    EXPECT_FALSE(physics.Linecast({0, 0, 0}, {0, 0, 20}, ~Engine::LayerMask::FromLayer(9).Value));
    EXPECT_FALSE(physics.Linecast({0, 0, 0}, {0, 0, 20}, Engine::LayerMask::FromLayer(2)));
    // The line ends at z = 3, short of the near box's face, so nothing beyond its end may count.
    EXPECT_FALSE(physics.Linecast({0, 0, 0}, {0, 0, 3}));
}

// Casts skip the resync while nothing moved; every move by code between them must still count.
TEST_F(ContactTest, LinecastsInOneFrameSeeEveryMoveMadeBetweenThem) {
    auto wall = Box("Wall", {0, 0, 5}, {2, 2, 1});
    zone->SetActive(false);
    runner->SetActive(false);
    Steps(1);
    Engine::RaycastHit hit;
    // A miss gives -1, which no hit can give because the line runs from z = 0 to 20.
    const auto hitAt = [&]() -> float { return physics.Linecast({0, 0, 0}, {0, 0, 20}, hit) ? hit.Point.z : -1.0f; };
    EXPECT_NEAR(hitAt(), 4.5f, 1e-3f);
    EXPECT_NEAR(hitAt(), 4.5f, 1e-3f);

    wall->GetTransform().SetPosition({0, 0, 8});
    EXPECT_NEAR(hitAt(), 7.5f, 1e-3f);

    auto holder = world().CreateObject("Holder");
    // Taking a parent keeps the wall where it is in the world, so the hit stays at 7.5.
    wall->GetTransform().SetParent(&holder->GetTransform());
    EXPECT_NEAR(hitAt(), 7.5f, 1e-3f);
    // Only the parent moves here; the wall's own local position is unchanged, yet the cast must
    // see it at 8 + 2 - 0.5 = 9.5.
    holder->GetTransform().SetPosition({0, 0, 2});
    EXPECT_NEAR(hitAt(), 9.5f, 1e-3f);
    holder->GetTransform().SetPosition({10, 0, 2});
    EXPECT_FLOAT_EQ(hitAt(), -1.0f) << "the wall moved out of the line with its parent";
    // Brings the wall back onto the line, where it would be hit at 7.5 again, so the miss that
    // follows is due to the layer alone.
    holder->GetTransform().SetPosition({0, 0, 0});
    wall->SetLayer(Engine::ProjectSettings::IGNORE_RAYCAST_LAYER);
    EXPECT_FLOAT_EQ(hitAt(), -1.0f) << "the wall's new layer is never cast against";
}

}  // namespace
