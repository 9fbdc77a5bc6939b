/*
 * Checks that body and collider settings written as JSON reach the live components, on the object
 * loaded from a template and on an instantiated copy alike. The fixture's constructor writes one
 * template into a temporary folder, and each test loads it through the library by the same
 * relative path. One test compares field by field; the other lets a copy fall through a trigger
 * and searches the journal of contact hooks for the expected lines.
 */
#include "PhysicsFixture.h"

#include "engine/content/ContentLibrary.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/SphereCollider.h"

#include <algorithm>

namespace {

using Engine::Ref;
using Engine::SceneObject;
using Engine::Vector3;
using Testing::PhysicsFixture;

// A crate with a body and a solid box, a sensor child with a sphere trigger, and a capsule
// child whose collider is switched off, every field away from its default.
class PhysicsContentTest : public PhysicsFixture {
protected:
    PhysicsContentTest() : library(world(), folder.Path()) {
        Write("templates/Crate.json", R"({
          "name": "Crate", "transform": {"position": [0, 4, 0]},
          "components": [
            {"type": "RigidBody", "mass": 2.5, "useGravity": true, "isKinematic": false, "freezeRotation": true},
            {"type": "BoxCollider", "center": [0, 0.25, 0], "size": [1, 0.5, 1], "isTrigger": false}],
          "children": [
            {"name": "Sensor", "components": [
              {"type": "SphereCollider", "center": [0, 1, 0], "radius": 0.75, "isTrigger": true}]},
            {"name": "Handle", "components": [
              {"type": "CapsuleCollider", "center": [0.5, 0, 0], "radius": 0.2, "height": 1.5, "axis": "Z",
               "enabled": false}]}
          ]})");
    }

    void Write(const std::string& path, const std::string& text) const { folder.Write(path, text); }
    // The child and its component must exist, because both lookups are dereferenced unchecked.
    template <class T>
    static T& Part(const SceneObject& root, const char* child) {
        return *root.GetTransform().Find(child)->GetSceneObject().GetComponent<T>().Get();
    }

    // Holds the loaded template and its copy to the same numbers as the JSON above. A radius such
    // as 0.2 has no exact binary form, so single floats go through EXPECT_FLOAT_EQ, which allows
    // for rounding.
    static void ExpectCrate(const SceneObject& crate) {
        const Engine::RigidBody& body = *crate.GetComponent<Engine::RigidBody>().Get();
        EXPECT_FLOAT_EQ(body.Mass(), 2.5f);
        EXPECT_TRUE(body.UseGravity());
        EXPECT_FALSE(body.IsKinematic());
        EXPECT_TRUE(body.FreezeRotation());

        const Engine::BoxCollider& box = *crate.GetComponent<Engine::BoxCollider>().Get();
        EXPECT_EQ(box.Center(), Vector3(0, 0.25f, 0));
        EXPECT_EQ(box.Size(), Vector3(1, 0.5f, 1));
        EXPECT_FALSE(box.IsTrigger());
        // The JSON gives this box no "enabled" key, so this also pins that a collider is on when
        // the key is left out.
        EXPECT_TRUE(box.Enabled());

        const auto& sphere = Part<Engine::SphereCollider>(crate, "Sensor");
        EXPECT_EQ(sphere.Center(), Vector3(0, 1, 0));
        EXPECT_FLOAT_EQ(sphere.Radius(), 0.75f);
        EXPECT_TRUE(sphere.IsTrigger());
        EXPECT_TRUE(sphere.Enabled());

        const auto& capsule = Part<Engine::CapsuleCollider>(crate, "Handle");
        EXPECT_EQ(capsule.Center(), Vector3(0.5f, 0, 0));
        EXPECT_FLOAT_EQ(capsule.Radius(), 0.2f);
        EXPECT_FLOAT_EQ(capsule.Height(), 1.5f);
        EXPECT_EQ(capsule.Axis(), Engine::CapsuleCollider::Direction::Z);
        EXPECT_FALSE(capsule.IsTrigger());
        EXPECT_FALSE(capsule.Enabled());
    }

    // Has to stay declared before the library: members are built in this order, and the library's
    // constructor takes this folder's path.
    Testing::TemporaryFolder folder;
    Engine::ContentLibrary library;
};

TEST_F(PhysicsContentTest, EveryBodyAndColliderFieldLoadsAndCopies) {
    Ref<SceneObject> crate = library.LoadTemplate("templates/Crate.json");
    ASSERT_TRUE(crate);
    ExpectCrate(*crate);
    Ref<SceneObject> copy = world().Instantiate(*crate);
    ASSERT_TRUE(copy);
    ExpectCrate(*copy);
}

TEST_F(PhysicsContentTest, ACopyFallsLandsAndIsSeenByATrigger) {
    auto ground = Box("Ground", {0, -0.5f, 0}, {10, 1, 10});
    // The gate fills y 1.4 to 1.6, between the crate's start at 4 and the ground's top at -0.5 +
    // 0.5 = 0, so the falling box has to cross it.
    auto gate = Box("Gate", {0, 1.5f, 0}, {4, 0.2f, 4}, true);
    Record(*gate);
    Ref<SceneObject> crate = world().Instantiate(*library.LoadTemplate("templates/Crate.json"));
    Record(*crate);

    Steps(180);
    // The box's centre is raised by a quarter, its half height is a quarter: it rests at y 0.
    EXPECT_NEAR(crate->GetTransform().Position().y, 0.0f, 0.05f) << "fell from 4 and landed on the ground";
    EXPECT_NEAR(crate->GetTransform().Position().x, 0.0f, 0.05f);
    EXPECT_LT(Engine::Quaternion::Angle(crate->GetTransform().Rotation(), Engine::Quaternion::Identity()), 0.5f)
        << "rotation stays frozen";
    const auto has = [&](const std::string& line) {
        return std::find(journal.begin(), journal.end(), line) != journal.end();
    };
    EXPECT_TRUE(has("Gate TriggerEnter Crate")) << "the box passed through the gate";
    EXPECT_TRUE(has("Crate CollisionEnter Ground"));
    // The capsule's centre is at x 0.5, well inside the gate's half width of 2, so it falls
    // through the gate as well; only its being switched off keeps this line out.
    EXPECT_FALSE(has("Gate TriggerEnter Handle")) << "a disabled collider takes no part";
}

}  // namespace
