/*
 * Gives the physics tests a world that advances in fixed steps of a sixtieth of a second, and a
 * journal of the contacts heard in it. A test builds its objects with Box and Body, calls Record
 * on those whose contacts matter, runs Steps and then looks for lines in the journal. The recorder
 * component writes straight into the fixture's vector through a plain pointer, which Record sets.
 */
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/RigidBody.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace Testing {

// Writes every contact hook it hears as "<own object> <hook> <other object>".
class ContactRecorder : public Engine::Behaviour {
public:
    // Note writes through this unchecked, so it has to be set before the first contact arrives.
    std::vector<std::string>* Journal = nullptr;

    void OnTriggerEnter(Engine::Collider& other) override { Note("TriggerEnter", other); }
    void OnTriggerStay(Engine::Collider& other) override { Note("TriggerStay", other); }
    void OnTriggerExit(Engine::Collider& other) override { Note("TriggerExit", other); }
    void OnCollisionEnter(const Engine::Collision& c) override { Note("CollisionEnter", c.GetCollider()); }
    void OnCollisionStay(const Engine::Collision& c) override { Note("CollisionStay", c.GetCollider()); }
    void OnCollisionExit(const Engine::Collision& c) override { Note("CollisionExit", c.GetCollider()); }

private:
    // The second name is that of the object the other collider sits on, so a contact with a
    // child's collider is written under the child's name.
    void Note(const char* hook, Engine::Collider& other) {
        Journal->push_back(GetSceneObject().GetName() + " " + hook + " " + other.GetSceneObject().GetName());
    }
};

class PhysicsFixture : public ::testing::Test {
protected:
    PhysicsFixture() : physics(Engine::PhysicsSystem::Of(test.World())) {
        world().Time().SetFixedDeltaTime(1.0f / 60.0f);
    }

    Engine::World& world() { return test.World(); }

    // The size is the full extent around the position: height 1 at y -0.5 puts the top at y 0. No
    // rigid body is added; that takes a call to Body.
    Engine::Ref<Engine::SceneObject> Box(const std::string& name, const Engine::Vector3& position,
                                         const Engine::Vector3& size, bool trigger = false) {
        Engine::Ref<Engine::SceneObject> object = world().CreateObject(name);
        object->GetTransform().SetPosition(position);
        Engine::Ref<Engine::BoxCollider> box = object->AddComponent<Engine::BoxCollider>();
        box->SetSize(size);
        box->SetIsTrigger(trigger);
        return object;
    }
    Engine::Ref<Engine::RigidBody> Body(Engine::SceneObject& object, bool kinematic = false) {
        Engine::Ref<Engine::RigidBody> body = object.AddComponent<Engine::RigidBody>();
        body->SetIsKinematic(kinematic);
        return body;
    }
    ContactRecorder& Record(Engine::SceneObject& object) {
        Engine::Ref<ContactRecorder> recorder = object.AddComponent<ContactRecorder>();
        recorder->Journal = &journal;
        return *recorder.Get();
    }
    bool Heard(const std::string& line) const {
        return std::find(journal.begin(), journal.end(), line) != journal.end();
    }
    // One fixed step per frame at 60 frames a second.
    void Steps(int count) { test.Frames(count, 1.0f / 60.0f); }

    std::vector<std::string> journal;  // outlives the world: its teardown still sends exits
    TestWorld test;
    // Bound from the test world in the constructor, so it has to stay declared after it.
    Engine::PhysicsSystem& physics;
};

}  // namespace Testing
