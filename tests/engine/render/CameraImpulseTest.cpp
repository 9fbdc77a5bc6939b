/*
 * Tests camera shakes from the source that starts them, through the impulse system that sums them,
 * to the rig that adds them to its follow position. Tests of the whole chain use
 * CameraImpulseWorld, which sets up a moving target, a smoothed camera and a source. Tests of the
 * system alone call Add and Sample with explicit times, so they need no world. Timing matters
 * throughout: an impulse is a function of the time since it began.
 */
#include "engine/core/CaptureLogSink.h"
#include "engine/core/LogLevel.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/CameraImpulseSignal.h"
#include "engine/render/CameraImpulseSource.h"
#include "engine/render/CameraImpulseSystem.h"
#include "engine/render/CameraRig.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using Engine::Vector3;

// A camera following a runner, shaken by a source elsewhere in the world.
class CameraImpulseWorld {
public:
    CameraImpulseWorld() {
        Engine::World& world = test.World();
        impulses = &Engine::CameraImpulseSystem::Install(world);
        signal.PositionAmplitude = {0.5f, 0.5f, 0.2f};
        signal.RotationAmplitude = {2, 2, 3};
        signal.Frequency = 10;
        signal.Duration = 0.5f;
        runner = world.CreateObject("Runner");
        auto camera = world.CreateObject("Camera");
        camera->GetTransform().SetRotation(Engine::Quaternion::Euler(30, 0, 0));
        rig = camera->AddComponent<Engine::CameraRig>().Get();
        rig->Target = Engine::Ref<Engine::Transform>(&runner->GetTransform());
        rig->Offset = {0, 10, -12};
        rig->Smoothing = 0.2f;
        source = world.CreateObject("Managers")->AddComponent<Engine::CameraImpulseSource>().Get();
        source->ImpulseDefinition.RawSignal = Engine::Ref<Engine::CameraImpulseSignal>(&signal);
    }

    // Runs the runner forward one frame and returns the drawn camera position.
    Vector3 Step() {
        // The runner moves before the frame runs, so the rig follows a new position in every step
        // and the shake is tested on a moving camera.
        runner->GetTransform().SetPosition(runner->GetTransform().Position() + Vector3{0.05f, 0, 0.2f});
        test.Frames(1);
        return rig->GetTransform().Position();
    }

    // Made without the standard systems, so the impulse system is put in by hand in the
    // constructor. The last test leaves that step out to get the error.
    Testing::TestWorld test{Testing::TestWorld::Systems::None};
    Engine::CameraImpulseSignal signal;
    Engine::CameraImpulseSystem* impulses = nullptr;
    Engine::Ref<Engine::SceneObject> runner;
    Engine::CameraRig* rig = nullptr;
    Engine::CameraImpulseSource* source = nullptr;
};

TEST(CameraImpulseTest, AShakeDecaysToNothingWithinItsDurationAndNeverDisturbsTheFollow) {
    // Two equal worlds take the same steps and only one is shaken, so any difference between their
    // cameras is the shake itself.
    CameraImpulseWorld shaken;
    CameraImpulseWorld steady;
    for (int i = 0; i < 10; ++i) EXPECT_EQ(shaken.Step(), steady.Step());
    shaken.source->GenerateImpulse();
    float largest = 0;
    float late = 0;
    for (int frame = 1; frame <= 40; ++frame) {
        const Vector3 drawn = shaken.Step();
        const Vector3 follow = steady.Step();
        const float off = (drawn - follow).Magnitude();
        // The position amplitude (0.5, 0.5, 0.2) has a length of about 0.73, so 0.8 bounds the
        // swing with a little room.
        EXPECT_LT(off, 0.8f) << "never beyond the signal's swing";
        // The rig must smooth from its unshaken position. Were the shake fed back into the follow,
        // taking the offset away would not give the steady camera's position.
        EXPECT_NEAR((drawn - shaken.rig->ShakeOffset() - follow).Magnitude(), 0, 1e-4f)
            << "under the shake the camera is where the follow put it, frame " << frame;
        if (frame <= 10) largest = std::max(largest, off);
        // At 60 frames a second the duration of 0.5 is 30 frames. Frames 24 to 29 are its last
        // fifth, and from 31 on the match must be exact.
        if (frame >= 24 && frame <= 29) late = std::max(late, off);
        if (frame >= 31) {
            EXPECT_EQ(drawn, follow) << "half a second on the shake is over, frame " << frame;
            EXPECT_EQ(shaken.rig->GetTransform().Rotation(), steady.rig->GetTransform().Rotation());
        }
    }
    EXPECT_GT(largest, 0.1f) << "the start shakes hard";
    EXPECT_LT(late, largest / 4) << "and the end softly";
}

TEST(CameraImpulseTest, ShakesRepeatFromTheWorldsTimeAndLeaveTheSharedRandomAlone) {
    std::vector<Vector3> first;
    std::vector<Vector3> second;
    // Each pass builds a new world whose clock starts over, so the impulses begin at the same game
    // times and must give the same positions to the bit.
    for (std::vector<Vector3>* run : {&first, &second}) {
        CameraImpulseWorld world;
        const auto sharedBefore = world.test.World().Random().GetState();
        world.Step();
        world.source->GenerateImpulse();
        world.Step();
        world.source->GenerateImpulse({0, -2, 0});
        for (int i = 0; i < 20; ++i) run->push_back(world.Step());
        // Drawing from the shared random would let a shake change whatever else in the game uses
        // it.
        EXPECT_EQ(world.test.World().Random().GetState(), sharedBefore);
    }
    EXPECT_EQ(first, second);
}

TEST(CameraImpulseTest, TheVelocityScalesTheSwingAndTheTimeScaleHoldsIt) {
    Engine::CameraImpulseSystem system;
    Engine::CameraImpulseSystem stronger;
    Engine::CameraImpulseSignal signal;
    signal.PositionAmplitude = {1, 1, 1};
    signal.Duration = 1;
    // The arguments after the signal are the strength and the start time. Both systems start at 0,
    // so sampling at the same moment compares equal phases.
    system.Add(signal, 1, 0);
    stronger.Add(signal, 3, 0);
    const Vector3 single = system.Sample(0.13).Position;
    const Vector3 triple = stronger.Sample(0.13).Position;
    EXPECT_GT(single.Magnitude(), 0.1f);
    EXPECT_NEAR((triple - single * 3).Magnitude(), 0, 1e-4f) << "the same phases, three times the swing";
    EXPECT_EQ(system.ActiveCount(0.99), 1u);
    // The end is exclusive: with a duration of 1 the impulse still counts at 0.99 and is gone at
    // exactly 1.0.
    EXPECT_EQ(system.ActiveCount(1.0), 0u);
    EXPECT_EQ(system.Sample(1.0).Position, Vector3::Zero());
    system.Add(signal, 0, 0);
    system.Add(signal, -1, 0);
    EXPECT_EQ(system.ActiveCount(0.5), 1u) << "no strength, no impulse";
}

TEST(CameraImpulseTest, AFullSystemReplacesTheImpulseNearestItsEnd) {
    Engine::CameraImpulseSystem system;
    Engine::CameraImpulseSignal signal;
    signal.Duration = 1;
    // The starts are 0.01 apart, so the impulses end at 1.0, 1.01, 1.02 and so on, and the first
    // one added ends first.
    for (std::size_t i = 0; i < Engine::CameraImpulseSystem::MAX_IMPULSES; ++i)
        system.Add(signal, 1, 0.01 * static_cast<double>(i));
    system.Add(signal, 1, 0.5);
    EXPECT_EQ(system.ActiveCount(0.5), Engine::CameraImpulseSystem::MAX_IMPULSES);
    // At 1.005 only the very first impulse would have run out. A full count shows that it made
    // room for the new one; had another been replaced, one would be missing here.
    EXPECT_EQ(system.ActiveCount(1.005), Engine::CameraImpulseSystem::MAX_IMPULSES)
        << "the impulse that would have ended first, at 1.0, was the one replaced";
}

TEST(CameraImpulseTest, ASourceWithoutSignalOrSystemSaysSoAndShakesNothing) {
    CameraImpulseWorld world;
    world.source->ImpulseDefinition.RawSignal = {};
    world.source->GenerateImpulse();
    EXPECT_EQ(world.impulses->ActiveCount(world.test.World().Time().GameTime()), 0u);
    EXPECT_EQ(world.test.LogLines().Count(Engine::LogLevel::Error), 1u);

    // This world has a source with a valid signal but no impulse system, so the one error must be
    // about the system.
    Testing::TestWorld bare{Testing::TestWorld::Systems::None};
    Engine::CameraImpulseSignal signal;
    auto source = bare.World().CreateObject("Source")->AddComponent<Engine::CameraImpulseSource>();
    source->ImpulseDefinition.RawSignal = Engine::Ref<Engine::CameraImpulseSignal>(&signal);
    source->GenerateImpulse();
    ASSERT_EQ(bare.LogLines().Count(Engine::LogLevel::Error), 1u);
    EXPECT_NE(bare.LogLines().Entries.back().Message.find("no camera impulse system"), std::string::npos);
}

}  // namespace
