#include "support/AllocationCounter.h"
#include "support/MallocCounter.h"

#include "InProcessGame.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/backends/NullAudioBackend.h"
#include "engine/input/InputService.h"
#include "engine/input/ScriptedPointerSource.h"
#include "engine/services/HapticsService.h"
#include "engine/services/backends/RecordingHapticsBackend.h"
#include "game/level/LevelManager.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using State = LevelManager::LevelStateType;

class AutopilotAllocationTest : public InProcessGame {};

// The autopilot looks for its next target every few frames of a level; those looks (and its waits
// and drags that queue nothing) must not allocate, or the harness would hide the game's own count.
TEST_F(AutopilotAllocationTest, LooksForTargetsWithoutAllocating) {
    Start(AutoplayMode::Play, 1);
    auto* script = dynamic_cast<Engine::ScriptedPointerSource*>(Engine::InputService::Of(session->World()).Source());
    ASSERT_NE(script, nullptr);
    const auto state = [&] { return LevelManager::Instance(session->World())->LevelState(); };
    // The manager reads Playing until it first initialises; the start panel comes after that.
    ASSERT_TRUE(PlayUntil([&] { return state() == State::NotPlaying; }));
    ASSERT_TRUE(PlayUntil([&] { return state() == State::Playing; }));

    // Two gestures queued in play (the start tap's release may be the first) show it has looked
    // once and its lists have grown to fit the level; from then on it is counted.
    int queuedInPlay = 0;
    long quietDecisions = 0, allocations = 0, queuing = 0;
    for (int frame = 0; frame < 60 * 90 && state() == State::Playing; ++frame) {
        const std::size_t pending = script->PendingCount();
        const long spent = Testing::AllocationCounter::During([&] { session->BeforeFrame(); });
        if (script->PendingCount() != pending) {
            ++queuedInPlay;
            if (queuedInPlay > 2) ++queuing;
        } else if (queuedInPlay >= 2) {
            ++quietDecisions;
            allocations += spent;
        }
        session->World().Step(GameSession::FRAME_TIME);
    }
    ASSERT_NE(state(), State::Playing) << "level 1 did not end";
    ASSERT_GT(queuing, 0);
    ASSERT_GT(quietDecisions, 0);
    EXPECT_EQ(allocations, 0) << "over " << quietDecisions << " frames that queued no pointer event";
}

class LevelPlayAllocationTest : public InProcessGame {};

// Level 2 played after level 1 in the same world (the first level of a world grows what is kept
// for the later ones): every frame of its run, from the start tap to the win or the loss, steps the
// world without allocating, the bots' shots, the skin blend, the aim preview and the physics
// included. Left out are the frames in which a sound starts or a haptic plays (the feedback effects
// start a routine for each, and the player's shots and the hits play one), the frame that ends the
// level (its panel and effects), and the autopilot's own work between frames.
TEST_F(LevelPlayAllocationTest, TheRunOfAWarmLevelAllocatesNothingOutsideTheEffects) {
    if (!MallocCounter::Available()) GTEST_SKIP() << "a sanitizer's allocator is in place";
    Start(AutoplayMode::Play, 1);
    Engine::World& world = session->World();
    const auto state = [&] { return LevelManager::Instance(world)->LevelState(); };
    const auto level = [&] { return LevelManager::Instance(world)->Level(); };
    ASSERT_TRUE(PlayUntil([&] { return level() == 2 && state() == State::Playing; }, 60 * 120));
    auto* sounds = dynamic_cast<Engine::NullAudioBackend*>(&world.GetSystem<Engine::AudioSystem>()->Backend());
    auto* haptics =
        dynamic_cast<Engine::RecordingHapticsBackend*>(&world.GetSystem<Engine::HapticsService>()->Backend());
    ASSERT_NE(sounds, nullptr);
    ASSERT_NE(haptics, nullptr);

    long counted = 0, allocating = 0, effectFrames = 0;
    std::string first;
    for (int frame = 0; frame < 60 * 90 && state() == State::Playing; ++frame) {
        session->BeforeFrame();
        const std::size_t soundsBefore = sounds->Played().size();
        const std::size_t hapticsBefore = haptics->Requests().size();
        const long cBefore = MallocCounter::Count();
        const long cpp = Testing::AllocationCounter::During([&] { world.Step(GameSession::FRAME_TIME); });
        const long c = MallocCounter::Count() - cBefore - cpp;
        if (state() != State::Playing) break;
        if (sounds->Played().size() != soundsBefore || haptics->Requests().size() != hapticsBefore) {
            ++effectFrames;
            continue;
        }
        ++counted;
        if (cpp + c == 0) continue;
        if (++allocating == 1)
            first = "frame " + std::to_string(frame) + ": " + std::to_string(cpp) + " C++, " + std::to_string(c) + " C";
    }
    ASSERT_NE(state(), State::Playing) << "level 2 did not end";
    ASSERT_GT(effectFrames, 0) << "no shot or hit was heard";
    ASSERT_GT(counted, 60);
    EXPECT_EQ(allocating, 0) << "of " << counted << " frames; the first: " << first;
}

}  // namespace
