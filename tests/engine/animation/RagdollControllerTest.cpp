/*
 * Checks the switch between a posed character and one whose parts fall as separate rigid bodies.
 * SetState(DEAD) gives the parts moving bodies and colliders, using those a part already has, and
 * disables the animator; SetState(ALIVE) stops the physics and puts each part back exactly where
 * it was. Ragdoll() records the rest poses while the character is alive, and ExpectRestPoses()
 * compares against them after a fall. The tests also cover repeated and invalid states,
 * destruction while dead and cloning.
 */
#include "CharacterFixture.h"

#include "engine/animation/Animator.h"
#include "engine/animation/RagdollController.h"
#include "engine/core/LogLevel.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/RigidBody.h"

#include <string>
#include <vector>

namespace {

using Engine::RagdollController;
using Engine::RigidBody;

// The order matters: rest[i] belongs to PART_NAMES[i], and a test below removes an entry from rest
// by its index.
const std::vector<std::string> PART_NAMES{"Body", "Head", "ArmL", "ArmR", "LegL", "LegR"};

class RagdollControllerTest : public Testing::CharacterFixture {
protected:
    // The returned system is not kept; the call is made for its effect on the world, before the
    // test adds objects.
    RagdollControllerTest() { Engine::PhysicsSystem::Of(world()); }

    struct Placement {
        Engine::Vector3 position;
        Engine::Quaternion rotation;
    };

    // Call it once per test, since rest is appended to and a second call would break its pairing
    // with PART_NAMES.
    RagdollController& Ragdoll() {
        Character();
        ragdoll = model->AddComponent<RagdollController>();
        Frames(1);
        for (const std::string& name : PART_NAMES)
            rest.push_back({Part(name).LocalPosition(), Part(name).LocalRotation()});
        return *ragdoll;
    }
    void ExpectRestPoses() {
        for (std::size_t i = 0; i < PART_NAMES.size(); ++i) {
            EXPECT_EQ(Part(PART_NAMES[i]).LocalPosition(), rest[i].position) << PART_NAMES[i];
            EXPECT_EQ(Part(PART_NAMES[i]).LocalRotation(), rest[i].rotation) << PART_NAMES[i];
        }
    }
    // Counts instead of fetching one, so a duplicate component shows up. Asking for the base type
    // Collider also finds a BoxCollider.
    template <class T>
    std::size_t CountOn(const std::string& part) {
        std::vector<Engine::Ref<T>> found;
        Part(part).GetSceneObject().GetComponents(found);
        return found.size();
    }

    Engine::Ref<RagdollController> ragdoll;
    std::vector<Placement> rest;
};

// The visible model stands beside hidden boxes: it must go down with them and stand up again.
TEST_F(RagdollControllerTest, ARiderTumblesWithTheTorsoAndTakesItsPlaceBackWhenAlive) {
    Ragdoll();
    Engine::Transform& look = world().CreateObject("Look", &model->GetTransform())->GetTransform();
    look.SetLocalPosition({0, 0.2f, 0});
    ragdoll->SetRiderPath("Look");
    Engine::Transform& torso = Part("Body");
    // The rider's offset and turn are expressed in the torso's own frame, where they stay constant
    // however the torso moves. The checks rebuild the expected world pose from them, as torso
    // rotation times offset plus torso position, and torso rotation times turn.
    const Engine::Quaternion toTorso = Engine::Quaternion::Inverse(torso.Rotation());
    const Engine::Vector3 offset = toTorso * (look.Position() - torso.Position());
    const Engine::Quaternion turn = toTorso * look.Rotation();
    const Engine::Vector3 start = look.Position();
    const Engine::Quaternion upright = torso.Rotation();
    ragdoll->SetState(RagdollController::DEAD);
    Frames(10);
    // Toppled, so the rider must turn with it as well as drop.
    torso.SetRotation(Engine::Quaternion::AngleAxis(90, {1, 0, 0}) * upright);
    Frames(10);
    // A precondition for the checks below: had the torso stayed upright, a rider that only dropped
    // and never turned would pass them.
    ASSERT_GT(Engine::Quaternion::Angle(torso.Rotation(), upright), 45.0f);
    EXPECT_GT((look.Position() - start).Magnitude(), 0.2f) << "carried off by the torso";
    EXPECT_LT(Engine::Quaternion::Angle(look.Rotation(), torso.Rotation() * turn), 0.1f) << "turned with it";
    EXPECT_LT((look.Position() - torso.Position() - torso.Rotation() * offset).Magnitude(), 1e-3f);

    ragdoll->SetState(RagdollController::ALIVE);
    // Checked before any frame runs, so the rider must be put back within SetState itself.
    EXPECT_EQ(look.LocalPosition(), (Engine::Vector3{0, 0.2f, 0}));
    EXPECT_EQ(look.LocalRotation(), Engine::Quaternion::Identity());
    Frames(5);
    EXPECT_EQ(look.LocalPosition(), (Engine::Vector3{0, 0.2f, 0})) << "alive, it rides no more";
}

TEST_F(RagdollControllerTest, DeadPartsFallUnderGravityAndAliveRestoresTheirPosesExactly) {
    Ragdoll();
    // Added after the ragdoll has already run a frame, so the ragdoll must cope with an animator
    // that was not there when it started.
    Engine::Ref<Engine::Animator> animator = model->AddComponent<Engine::Animator>();
    ragdoll->SetState(RagdollController::DEAD);
    EXPECT_EQ(ragdoll->State(), RagdollController::DEAD);
    EXPECT_FALSE(animator->Enabled()) << "poses would fight the fall";
    Frames(30);
    for (const std::string& name : PART_NAMES) {
        // The parts start at height 1. Half a second of free fall at a gravity near 9.8 covers
        // about 1.2 units and reaches a speed near 4.9, so both bounds leave ample room.
        EXPECT_LT(Part(name).Position().y, 0.5f) << name << " falls";
        Engine::Ref<RigidBody> body = Part(name).GetSceneObject().GetComponent<RigidBody>();
        ASSERT_TRUE(body) << name;
        EXPECT_FALSE(body->IsKinematic());
        EXPECT_LT(body->Velocity().y, -1.0f) << name;
    }

    ragdoll->SetState(RagdollController::ALIVE);
    EXPECT_EQ(ragdoll->State(), RagdollController::ALIVE);
    ExpectRestPoses();
    EXPECT_TRUE(animator->Enabled());
    animator->SetEnabled(false);  // so only the physics could move the parts now
    Frames(30);
    ExpectRestPoses();
    for (const std::string& name : PART_NAMES) {
        // The bodies and colliders added for the fall stay on the parts while alive, but a
        // kinematic body does not fall and a disabled collider touches nothing.
        EXPECT_TRUE(Part(name).GetSceneObject().GetComponent<RigidBody>()->IsKinematic()) << name;
        EXPECT_FALSE(Part(name).GetSceneObject().GetComponent<Engine::Collider>()->Enabled()) << name;
    }
}

TEST_F(RagdollControllerTest, TheFallCarriesTheRunnersVelocity) {
    Ragdoll();
    // The moving body sits on the root, above the object that holds the ragdoll, so the velocity
    // has to be found further up the hierarchy. Gravity is off to keep the runner's motion purely
    // along z.
    Engine::Ref<RigidBody> runner = root->AddComponent<RigidBody>();
    runner->SetUseGravity(false);
    runner->SetVelocity({0, 0, 6});
    Frames(1);
    ragdoll->SetState(RagdollController::DEAD);
    Frames(1);
    for (const std::string& name : PART_NAMES)
        EXPECT_NEAR(Part(name).GetSceneObject().GetComponent<RigidBody>()->Velocity().z, 6.0f, 0.1f) << name;
}

TEST_F(RagdollControllerTest, SettingTheStateAlreadyHeldIsHarmless) {
    Ragdoll();
    ragdoll->SetState(RagdollController::ALIVE);
    // Parts get their bodies on the first fall, so setting ALIVE on a living character must add
    // none.
    EXPECT_TRUE(Part("Head").GetSceneObject().GetComponent<RigidBody>() == nullptr) << "alive from the start";

    ragdoll->SetState(RagdollController::DEAD);
    Frames(10);
    // The parts are in mid-fall here. If this repeated call recorded poses again, ALIVE would
    // bring back the fallen ones and the next check would fail.
    ragdoll->SetState(RagdollController::DEAD);
    Frames(10);
    ragdoll->SetState(RagdollController::ALIVE);
    ExpectRestPoses();
    ragdoll->SetState(RagdollController::ALIVE);
    ExpectRestPoses();

    ragdoll->SetState(RagdollController::DEAD);  // a second fall reuses what the first added
    Frames(10);
    EXPECT_LT(Part("Head").Position().y, 0.9f) << "falls from 1";
    EXPECT_EQ(CountOn<RigidBody>("Head"), 1u);
    EXPECT_EQ(CountOn<Engine::Collider>("Head"), 1u);
    ragdoll->SetState(RagdollController::ALIVE);
    ExpectRestPoses();
}

TEST_F(RagdollControllerTest, APartsOwnColliderAndBodyAreUsedAndStateValuesAreChecked) {
    Character();
    Engine::SceneObject& head = Part("Head").GetSceneObject();
    head.AddComponent<Engine::BoxCollider>()->SetSize({0.5f, 0.5f, 0.5f});
    Engine::Ref<RigidBody> own = head.AddComponent<RigidBody>();
    // The head starts with a kinematic body of its own, which the fall must borrow: it turns
    // dynamic but keeps its mass of 3, and ALIVE makes it kinematic again.
    own->SetIsKinematic(true);
    own->SetMass(3.0f);
    ragdoll = model->AddComponent<RagdollController>();
    Frames(1);
    ragdoll->SetState(RagdollController::DEAD);
    EXPECT_FALSE(own->IsKinematic());
    EXPECT_EQ(own->Mass(), 3.0f);
    EXPECT_EQ(CountOn<Engine::Collider>("Head"), 1u);
    ragdoll->SetState(RagdollController::ALIVE);
    EXPECT_TRUE(own->IsKinematic());
    EXPECT_TRUE(head.GetComponent<Engine::Collider>()->Enabled()) << "the character's own collider stays on";

    // Neither ALIVE nor DEAD, so the call is refused with an error and the current state is kept.
    ragdoll->SetState(2);
    EXPECT_EQ(ragdoll->State(), RagdollController::ALIVE);
    EXPECT_TRUE(test.LogLines().Contains(Engine::LogLevel::Error, "ragdoll state 2 for Runner/Model"));
}

TEST_F(RagdollControllerTest, DestroyingTheCharacterOrAPartWhileDeadIsSafe) {
    Ragdoll();
    ragdoll->SetState(RagdollController::DEAD);
    Frames(5);
    world().Destroy(Part("ArmL").GetSceneObject());
    Frames(5);
    ragdoll->SetState(RagdollController::ALIVE);
    // Index 2 is "ArmL" in PART_NAMES; dropping it keeps rest in step with the shorter list below.
    rest.erase(rest.begin() + 2);
    const std::vector<std::string> remaining{"Body", "Head", "ArmR", "LegL", "LegR"};
    for (std::size_t i = 0; i < remaining.size(); ++i) EXPECT_EQ(Part(remaining[i]).LocalPosition(), rest[i].position);

    ragdoll->SetState(RagdollController::DEAD);
    Frames(5);
    world().Destroy(root);
    Frames(5);
    // Destroying the root takes the model and its components with it, and a Ref to a destroyed
    // component tests as false.
    EXPECT_FALSE(ragdoll);
}

TEST_F(RagdollControllerTest, ACloneKeepsTheConfiguration) {
    Engine::Ref<Engine::SceneObject> original = world().CreateTemplate("Character");
    world().CreateObject("Torso", &original->GetTransform())->GetTransform().SetLocalPosition({0, 2, 0});
    Engine::Ref<RagdollController> configured = original->AddComponent<RagdollController>();
    configured->SetPartPaths({"Torso"});
    configured->SetPartSize({0.2f, 0.6f, 0.2f});
    configured->SetPartMass(2.0f);

    Engine::Ref<Engine::SceneObject> copy = world().Instantiate(*original);
    Engine::Ref<RagdollController> cloned = copy->GetComponent<RagdollController>();
    ASSERT_TRUE(cloned);
    EXPECT_EQ(cloned->PartPaths(), std::vector<std::string>{"Torso"});
    EXPECT_EQ(cloned->PartMass(), 2.0f);
    Frames(1);
    cloned->SetState(RagdollController::DEAD);
    // Looked up under the copy, so the body and collider must have been added to the clone's own
    // part and not to the template's.
    Engine::SceneObject& torso = copy->GetTransform().Find("Torso")->GetSceneObject();
    EXPECT_EQ(torso.GetComponent<RigidBody>()->Mass(), 2.0f);
    EXPECT_EQ(torso.GetComponent<Engine::BoxCollider>()->Size(), (Engine::Vector3{0.2f, 0.6f, 0.2f}));
    Frames(20);
    // Twenty frames are a third of a second, a drop of roughly half a unit from the configured
    // height of 2.
    EXPECT_LT(torso.GetTransform().Position().y, 2.0f);
}

}  // namespace
