#include "support/AllocationCounter.h"
#include "support/MallocCounter.h"

#include "InProcessGame.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/backends/NullAudioBackend.h"
#include "engine/core/StoredSettings.h"
#include "engine/core/Transform.h"
#include "engine/input/InputService.h"
#include "engine/input/ScriptedPointerSource.h"
#include "engine/services/HapticsService.h"
#include "engine/services/backends/RecordingHapticsBackend.h"
#include "engine/ui/RectTransform.h"
#include "game/feedback/EffectsManager.h"
#include "game/feedback/RewardMachine.h"
#include "game/level/LevelManager.h"
#include "game/level/ScoreManager.h"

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
// world without allocating, the bots' shots, the skin blend, the aim preview, the physics and the
// sounds and haptics of the shots and hits included. Left out are the frame that ends the level
// (its panel and effects) and the autopilot's own work between frames.
TEST_F(LevelPlayAllocationTest, TheRunOfAWarmLevelAllocatesNothing) {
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

    long counted = 0, allocating = 0, soundFrames = 0, hapticFrames = 0;
    std::string first;
    for (int frame = 0; frame < 60 * 90 && state() == State::Playing; ++frame) {
        session->BeforeFrame();
        const std::size_t soundsBefore = sounds->Played().size();
        const std::size_t hapticsBefore = haptics->Requests().size();
        const long cBefore = MallocCounter::Count();
        const long cpp = Testing::AllocationCounter::During([&] { world.Step(GameSession::FRAME_TIME); });
        const long c = MallocCounter::Count() - cBefore - cpp;
        if (state() != State::Playing) break;
        ++counted;
        if (sounds->Played().size() != soundsBefore) ++soundFrames;
        if (haptics->Requests().size() != hapticsBefore) ++hapticFrames;
        if (cpp + c == 0) continue;
        if (++allocating == 1)
            first = "frame " + std::to_string(frame) + ": " + std::to_string(cpp) + " C++, " + std::to_string(c) + " C";
    }
    ASSERT_NE(state(), State::Playing) << "level 2 did not end";
    ASSERT_GT(soundFrames, 0) << "no shot or hit was heard";
    ASSERT_GT(hapticFrames, 0) << "no shot or hit was felt";
    ASSERT_GT(counted, 60);
    EXPECT_EQ(allocating, 0) << "of " << counted << " frames (" << soundFrames << " with a sound, " << hapticFrames
                             << " with a haptic); the first: " << first;
}

// Once a win has shown its coins and confetti, the next ones come from what that win put away: a
// burst of the win's 20 coins and a confetti, their scatter, flight and landing (the score counted
// in) and their putting away allocate nothing. They are shown during level 2's run, whose own
// frames allocate nothing either, the one in which the stored settings, changed by the score, are
// written to disk a while later included.
TEST_F(LevelPlayAllocationTest, TheCoinsAndConfettiOfAnotherWinAllocateNothing) {
    if (!MallocCounter::Available()) GTEST_SKIP() << "a sanitizer's allocator is in place";
    Start(AutoplayMode::Play, 1);
    Engine::World& world = session->World();
    const auto state = [&] { return LevelManager::Instance(world)->LevelState(); };
    ASSERT_TRUE(
        PlayUntil([&] { return LevelManager::Instance(world)->Level() == 2 && state() == State::Playing; }, 60 * 120));
    EffectsManager& effects = *EffectsManager::Instance(world);
    RewardMachine& rewards = *RewardMachine::Instance(world);
    ScoreManager& score = *ScoreManager::Instance(world);
    const int scoreBefore = score.Score();

    const long cBefore = MallocCounter::Count();
    const long cpp = Testing::AllocationCounter::During([&] {
        effects.ShowRewardBurstScreenSpace(20, std::nullopt, std::nullopt, -1);
        effects.PlayConfetti(EffectsManager::ConfettiType::Confetti_1);
    });
    EXPECT_EQ(cpp, 0) << "the burst and the confetti";
    EXPECT_EQ(MallocCounter::Count() - cBefore - cpp, 0) << "the burst and the confetti";
    EXPECT_EQ(rewards.Container()->GetTransform().ChildCount(), 20u);
    ASSERT_GT(rewards.PendingScore(), 0);

    long allocating = 0, frames = 0, saves = 0;
    std::string first;
    for (; frames < 60 * 4 && state() == State::Playing; ++frames) {
        session->BeforeFrame();
        const bool unsaved = world.Settings().IsDirty();
        const long frameC = MallocCounter::Count();
        const long frameCpp = Testing::AllocationCounter::During([&] { world.Step(GameSession::FRAME_TIME); });
        const long c = MallocCounter::Count() - frameC - frameCpp;
        if (state() != State::Playing) break;
        if (unsaved && !world.Settings().IsDirty()) ++saves;
        if (frameCpp + c != 0 && ++allocating == 1)
            first = "frame " + std::to_string(frames) + ": " + std::to_string(frameCpp) + " C++, " + std::to_string(c) +
                    " C";
    }
    ASSERT_EQ(state(), State::Playing) << "level 2 ended before the coins were put away, after " << frames << " frames";
    EXPECT_EQ(rewards.PendingScore(), 0);
    EXPECT_EQ(score.Score(), scoreBefore + 100) << "every coin landed";
    EXPECT_EQ(rewards.Container()->GetTransform().ChildCount(), 0u) << "every coin was put away";
    ASSERT_GT(saves, 0) << "the settings were not written while the coins flew";
    EXPECT_EQ(allocating, 0) << "of " << frames << " frames (" << saves
                             << " writing the settings); the first: " << first;
}

}  // namespace
