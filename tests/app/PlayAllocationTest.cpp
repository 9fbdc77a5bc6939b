#include "support/AllocationCounter.h"

#include "InProcessGame.h"
#include "engine/input/InputService.h"
#include "engine/input/ScriptedPointerSource.h"
#include "game/level/LevelManager.h"

#include <gtest/gtest.h>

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

}  // namespace
