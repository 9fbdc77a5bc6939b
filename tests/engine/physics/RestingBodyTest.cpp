#include "PhysicsFixture.h"

#include "engine/physics/SphereCollider.h"

#include <functional>
#include <string>

// Bodies that have come to rest are let sleep so that settled pieces cost nothing, yet each way
// the world can change around a resting body must still reach it.
namespace {

using Engine::Vector3;

struct Disturbance {
    const char* Name;
    // Changes the world around a crate resting on the floor.
    std::function<void(Engine::SceneObject& floor, Engine::RigidBody& crate)> Apply;
    // A second later the crate is below this height, or above it when it rises.
    float ExpectedY;
    bool Rises;
};

class RestingBodyTest : public Testing::PhysicsFixture, public ::testing::WithParamInterface<Disturbance> {
public:
    void Run() {
        floor = Box("Floor", {0, -0.5f, 0}, {10, 1, 10});
        crate = Box("Crate", {0, 0.5f, 0}, {1, 1, 1});
        crateBody = Body(*crate);
        Steps(300);  // five seconds: long past the time a body at rest needs to fall asleep
        ASSERT_NEAR(crate->GetTransform().Position().y, 0.5f, 0.05f) << "rests on the floor";

        GetParam().Apply(*floor, *crateBody);
        Steps(60);
        const float y = crate->GetTransform().Position().y;
        if (GetParam().Rises)
            EXPECT_GT(y, GetParam().ExpectedY);
        else
            EXPECT_LT(y, GetParam().ExpectedY);
    }

    Engine::Ref<Engine::SceneObject> floor;
    Engine::Ref<Engine::SceneObject> crate;
    Engine::Ref<Engine::RigidBody> crateBody;
};

TEST_P(RestingBodyTest, ARestingBodyStillFollowsTheWorld) { Run(); }

INSTANTIATE_TEST_SUITE_P(
    Changes, RestingBodyTest,
    ::testing::Values(
        Disturbance{"ItsFloorIsDestroyed",
                    [](Engine::SceneObject& floor, Engine::RigidBody&) { floor.GetWorld().Destroy(floor); }, -1.0f,
                    false},
        Disturbance{"ItsFloorIsSwitchedOff",
                    [](Engine::SceneObject& floor, Engine::RigidBody&) { floor.SetActive(false); }, -1.0f, false},
        Disturbance{"ItsFloorIsMovedAway",
                    [](Engine::SceneObject& floor, Engine::RigidBody&) {
                        floor.GetTransform().SetPosition({0, -0.5f, 20});
                    },
                    -1.0f, false},
        Disturbance{"ItIsGivenAVelocity",
                    [](Engine::SceneObject&, Engine::RigidBody& crate) {
                        crate.SetVelocity({0, 20, 0});
                    },
                    2.0f, true},
        Disturbance{"GravityTurnsUpwards",
                    [](Engine::SceneObject&, Engine::RigidBody& crate) {
                        Engine::PhysicsSystem::Of(crate.GetWorld()).SetGravity({0, 10, 0});
                    },
                    2.0f, true},
        Disturbance{"ItIsPlacedInTheAirByCode",
                    [](Engine::SceneObject&, Engine::RigidBody& crate) {
                        crate.GetTransform().SetPosition({0, 5, 0});
                    },
                    4.5f, false}),
    [](const auto& test) { return std::string(test.param.Name); });

}  // namespace
