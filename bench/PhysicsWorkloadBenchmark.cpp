// The runner-lane physics workload through scene objects, components and hooks, as a plain
// program: 4 lanes of 40 track boxes and 10 trigger zones, 4 capsule runners, an arrow every
// 15 frames living 180 frames, 30 line casts a frame; 60 Hz, one step a frame.
#include "engine/core/Behaviour.h"
#include "engine/core/Log.h"
#include "engine/core/ProjectSettings.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/backends/BulletPhysicsBackend.h"

#include <array>
#include <chrono>
#include <cstdio>
#include <memory>

namespace {

using Engine::Vector3;

// At 1/60 s a frame this is 600 simulated seconds.
constexpr int FRAMES = 36000;
constexpr float FRAME = 1.0f / 60.0f;
constexpr int TRACK = 8, ZONE = 9, RUNNER = 10, ARROW = 11;

// Entries and exits add to the same total, so one collider passing right through one zone counts
// 2.
long overlapChanges = 0;

struct ZoneCounter : Engine::Behaviour {
    void OnTriggerEnter(Engine::Collider&) override { ++overlapChanges; }
    void OnTriggerExit(Engine::Collider&) override { ++overlapChanges; }
};

// Body has to be set before the first fixed step, because FixedUpdate dereferences it unchecked.
struct Runner : Engine::Behaviour {
    Engine::RigidBody* Body = nullptr;
    void FixedUpdate() override {
        const Vector3 v = Body->Velocity();
        // Only the forward speed is forced. Carrying v.y over lets gravity and track contact keep
        // working on the runner, where a constant there would cancel the fall at each step.
        Body->SetVelocity({0, v.y, 10});
        const Vector3 p = Body->Position();
        // The track ends at z 118.5 and a step covers 10/60, about 0.17, so a runner passing 118
        // is put back at the start while there is still floor under it. A lap takes about 11.8 s.
        if (p.z > 118) Body->SetPosition({p.x, 1, 0});
    }
};

// Adds a collider but no RigidBody; the arrows get theirs from the caller.
Engine::SceneObject& Box(Engine::World& world, const char* name, int layer, Vector3 position, Vector3 size,
                         bool trigger) {
    Engine::SceneObject& object = *world.CreateObject(name).Get();
    object.SetLayer(layer);
    object.GetTransform().SetPosition(position);
    auto box = object.AddComponent<Engine::BoxCollider>();
    box->SetSize(size);
    box->SetIsTrigger(trigger);
    return object;
}

}  // namespace

int main() {
    Engine::World world;
    world.Log().SetDefaultSinkEnabled(false);
    Engine::ProjectSettings project;
    project.SetLayerName(TRACK, "Track");
    project.SetLayerName(ZONE, "Zone");
    project.SetLayerName(RUNNER, "Runner");
    project.SetLayerName(ARROW, "Arrow");
    // Clearing the whole table first leaves just the three pairs enabled below, whatever the
    // defaults are. Arrows therefore meet zones but pass through track, runners and each other.
    for (int a = 0; a < Engine::ProjectSettings::LAYER_COUNT; ++a)
        for (int b = 0; b < Engine::ProjectSettings::LAYER_COUNT; ++b) project.SetLayersCollide(a, b, false);
    project.SetLayersCollide(TRACK, RUNNER, true);
    project.SetLayersCollide(ZONE, RUNNER, true);
    project.SetLayersCollide(ZONE, ARROW, true);
    project.Gravity = {0, -40, 0};
    // Equal to the time given to each world.Step, which is what makes it one physics step a frame.
    project.FixedDeltaTime = FRAME;
    world.SetProject(project);
    Engine::PhysicsSystem& physics =
        Engine::PhysicsSystem::Install(world, std::make_unique<Engine::BulletPhysicsBackend>());

    const std::array<float, 4> lanes{-6, -2, 2, 6};
    std::array<Engine::RigidBody*, 4> runners{};
    for (std::size_t lane = 0; lane < lanes.size(); ++lane) {
        const float x = lanes[lane];
        // Boxes 3 long at a spacing of 3 join into one floor from z -1.5 to 118.5, and half the
        // 0.5 height below y 0 puts its top at exactly 0.
        for (int i = 0; i < 40; ++i) Box(world, "Track", TRACK, {x, -0.25f, i * 3.0f}, {3, 0.5f, 3}, false);
        for (int i = 0; i < 10; ++i)
            Box(world, "Zone", ZONE, {x, 1, 10.0f + i * 11.0f}, {3, 2, 1}, true).AddComponent<ZoneCounter>();
        Engine::SceneObject& runner = *world.CreateObject("Runner").Get();
        runner.SetLayer(RUNNER);
        runner.GetTransform().SetPosition({x, 1, 0});
        auto capsule = runner.AddComponent<Engine::CapsuleCollider>();
        capsule->SetRadius(0.4f);
        capsule->SetHeight(1.8f);  // a middle part of 1 between the caps
        capsule->SetAxis(Engine::CapsuleCollider::Direction::Z);
        auto body = runner.AddComponent<Engine::RigidBody>();
        // Contacts cannot tip the capsule over, so it stays aligned with the run.
        body->SetFreezeRotation(true);
        runner.AddComponent<Runner>()->Body = body.Get();
        runners[lane] = body.Get();
    }

    long rayHits = 0;
    const auto start = std::chrono::steady_clock::now();
    for (int frame = 0; frame < FRAMES; ++frame) {
        // Lanes take turns: frame 0 fires from lane 0, frame 15 from lane 1, frame 60 from lane 0
        // again. With a life of 180 frames, about 12 arrows exist at a time.
        if (frame % 15 == 0) {
            const Vector3 origin = runners[(frame / 15) % 4]->Position() + Vector3(0, 1.5f, 1);
            Engine::SceneObject& arrow = Box(world, "Arrow", ARROW, origin, {0.1f, 0.1f, 1}, false);
            auto body = arrow.AddComponent<Engine::RigidBody>();
            body->SetMass(0.1f);
            // Against gravity of 40 the arrow peaks after 0.5 s, 5 units up, and is back at launch
            // height after 1 s.
            body->SetVelocity({0, 20, 10});
            world.Destroy(arrow, 180 * FRAME);
        }
        world.Step(FRAME);
        // Read after the step, so the casts start from where the runner is now.
        Vector3 p = runners[0]->Position() + Vector3(0, 1.5f, 1);
        for (int i = 0; i < 30; ++i) {
            // The offset is the same for each segment, about 0.64 up and 0.33 forward, so the 30
            // casts form one straight chain reaching some 19 up and 9.9 ahead.
            const Vector3 q = p + Vector3(0, 20 * 0.033f - 20 * 0.033f * 0.033f, 10 * 0.033f);
            if (physics.Linecast(p, q)) ++rayHits;
            p = q;
        }
    }
    // Covers the arrows' creation and the line casts as well as the steps, but not the building of
    // the lanes.
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("engine frames=%d wall_s=%.3f frames_per_s=%.0f overlap_changes=%ld ray_hits=%ld\n", FRAMES, seconds,
                FRAMES / seconds, overlapChanges, rayHits);
}
