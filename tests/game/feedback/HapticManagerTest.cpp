/*
 * Checks which haptic requests reach the device, when they do and what mute changes, by reading
 * them back from a recording backend. Requests are measured against one checkpoint in game time,
 * set by the last one that played; those arriving within the minimum interval are dropped. Tests
 * therefore trigger, advance frames and count. Muting silences the named kinds, while the plain
 * vibration still obeys the interval and the default one ignores both. A final test runs a manager
 * in a world without the haptics service.
 */
#include "engine/core/LogLevel.h"
#include "engine/core/Time.h"
#include "engine/platform/PlatformSystems.h"
#include "engine/services/HapticsService.h"
#include "engine/services/backends/RecordingHapticsBackend.h"
#include "game/feedback/HapticManager.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace {

using Engine::HapticKind;

class HapticManagerTest : public ::testing::Test {
protected:
    HapticManagerTest() {
        // The cast is unchecked: it relies on the test world's haptics service existing and
        // running on the recording backend.
        record = &static_cast<Engine::RecordingHapticsBackend&>(Engine::HapticsService::Find(test.World())->Backend());
        manager = test.World().CreateObject("Haptics")->AddComponent<HapticManager>().Get();
    }

    // An empty entry is a vibration without a kind, which is what TriggerVibrate and
    // TriggerDefault leave behind.
    std::vector<std::optional<HapticKind>> Played() const {
        std::vector<std::optional<HapticKind>> kinds;
        for (const auto& request : record->Requests()) kinds.push_back(request.Kind);
        return kinds;
    }
    // Seconds of game time at the default frame time of 1/60 s.
    void Wait(int frames) { test.Frames(frames); }

    Testing::TestWorld test;
    // Both pointers are borrowed from objects that live in the test world, so they are valid only
    // as long as it is.
    Engine::RecordingHapticsBackend* record = nullptr;
    HapticManager* manager = nullptr;
};

TEST_F(HapticManagerTest, StartsUnmutedWithATenthOfASecondAndTheFirstRequestPlaysAtOnce) {
    EXPECT_FALSE(manager->Muted());
    EXPECT_FLOAT_EQ(manager->MinTimeBetweenHaptic(), 0.1f);
    EXPECT_EQ(record->InitializeCount(), 1) << "created, it claims the device";
    manager->TriggerSuccess();
    EXPECT_EQ(Played(), (std::vector<std::optional<HapticKind>>{HapticKind::Success}))
        << "at game time 0, no interval is running yet";
}

// Frames of exactly 0.1 s (as a float, which the game clock adds up exactly): a request the
// minimum interval after the last one plays, one a frame of 0.05 s earlier does not.
TEST_F(HapticManagerTest, ARequestExactlyTheMinimumIntervalLaterPlays) {
    const float interval = manager->MinTimeBetweenHaptic();
    manager->TriggerLightImpact();
    test.Frames(1, interval);
    manager->TriggerLightImpact();
    EXPECT_EQ(record->Requests().size(), 2u) << "at game time " << test.World().Time().GameTime();

    // Requests have played at 0 and 0.1 s. The one at 0.15 s is dropped and must not restart the
    // interval; if it did, the one at 0.2 s would come just 0.05 s later and be dropped too.
    test.Frames(1, interval / 2);
    manager->TriggerLightImpact();
    EXPECT_EQ(record->Requests().size(), 2u) << "half the interval later";
    test.Frames(1, interval / 2);
    manager->TriggerVibrate();
    EXPECT_EQ(record->Requests().size(), 3u)
        << "the interval after the last one that played, at " << test.World().Time().GameTime();
}

TEST_F(HapticManagerTest, TheMinimumIntervalDropsWhatComesTooSoon) {
    struct Case {
        int framesApart;
        std::size_t played;
    };
    // At 1/60 s a frame, 3 frames are 0.05 s, inside the 0.1 s interval, so one request plays. 6
    // frames are 0.1 s, so both do.
    for (const Case c : {Case{3, 1}, Case{6, 2}}) {
        record->ClearRequests();
        Wait(30);  // well clear of the previous case
        manager->TriggerLightImpact();
        Wait(c.framesApart);
        manager->TriggerLightImpact();
        EXPECT_EQ(record->Requests().size(), c.played) << c.framesApart << " frames apart";
    }
}

TEST_F(HapticManagerTest, EveryTriggerPlaysItsOwnKind) {
    using Trigger = void (*)(HapticManager&);
    // Lambdas without captures convert to plain function pointers, which is why the manager is
    // passed in as an argument.
    const std::pair<Trigger, HapticKind> triggers[] = {
        {[](HapticManager& m) { m.TriggerSelection(); }, HapticKind::Selection},
        {[](HapticManager& m) { m.TriggerSuccess(); }, HapticKind::Success},
        {[](HapticManager& m) { m.TriggerWarning(); }, HapticKind::Warning},
        {[](HapticManager& m) { m.TriggerFailure(); }, HapticKind::Failure},
        {[](HapticManager& m) { m.TriggerLightImpact(); }, HapticKind::LightImpact},
        {[](HapticManager& m) { m.TriggerMediumImpact(); }, HapticKind::MediumImpact},
        {[](HapticManager& m) { m.TriggerHeavyImpact(); }, HapticKind::HeavyImpact},
    };
    for (const auto& [trigger, kind] : triggers) {
        record->ClearRequests();
        trigger(*manager);
        EXPECT_EQ(Played(), (std::vector<std::optional<HapticKind>>{kind})) << static_cast<int>(kind);
        // Six frames cover the 0.1 s interval; without them the next kind in the table would be
        // dropped.
        Wait(6);
    }
}

TEST_F(HapticManagerTest, MutedKindsStayQuietWithoutMovingTheCheckpointWhilePlainVibrationsGoOn) {
    manager->Mute();
    manager->TriggerHeavyImpact();
    EXPECT_TRUE(record->Requests().empty());
    manager->UnMute();
    // No frame has run since the muted request, so this one would be dropped if that request had
    // moved the checkpoint.
    manager->TriggerHeavyImpact();
    EXPECT_EQ(Played(), (std::vector<std::optional<HapticKind>>{HapticKind::HeavyImpact}))
        << "the muted request started no interval";
    record->ClearRequests();
    Wait(6);
    manager->Mute();
    manager->TriggerVibrate();
    // The plain vibration plays although the manager is muted, and is recorded without a kind.
    EXPECT_EQ(Played(), (std::vector<std::optional<HapticKind>>{std::nullopt}));
    manager->ToggleMute();
    EXPECT_FALSE(manager->Muted());
    // Three frames are 0.05 s, half the interval, so the selection below is dropped even though
    // sound is no longer muted.
    Wait(3);
    manager->TriggerSelection();
    EXPECT_EQ(record->Requests().size(), 1u) << "0.05 s after the plain vibration: one checkpoint for both";
    manager->TriggerDefault();
    manager->Mute();
    manager->TriggerDefault();
    // The three entries are the earlier plain vibration and the two default ones; the selection
    // left none.
    EXPECT_EQ(Played(), (std::vector<std::optional<HapticKind>>{std::nullopt, std::nullopt, std::nullopt}))
        << "the device's own vibration ignores both the interval and the mute switch";
}

TEST_F(HapticManagerTest, AFrozenGameLetsOneThroughUntilTimeRunsAgain) {
    // Frames still run at time scale 0 but add no game time, so each later request is 0 s after
    // the first.
    test.World().Time().SetTimeScale(0);
    manager->TriggerMediumImpact();
    for (int i = 0; i < 5; ++i) {
        Wait(30);
        manager->TriggerMediumImpact();
        manager->TriggerVibrate();
    }
    EXPECT_EQ(record->Requests().size(), 1u) << "game time stands still at time scale 0";
    test.World().Time().SetTimeScale(1);
    // Six frames at normal speed add the 0.1 s that the frozen frames did not.
    Wait(6);
    manager->TriggerMediumImpact();
    EXPECT_EQ(record->Requests().size(), 2u);
}

TEST_F(HapticManagerTest, DisablingReleasesTheDeviceAndEnablingClaimsItAgain) {
    manager->SetEnabled(false);
    EXPECT_EQ(record->ReleaseCount(), 1);
    manager->SetEnabled(true);
    // One claim from creation and one from enabling again make two.
    EXPECT_EQ(record->InitializeCount(), 2);
    manager->TriggerWarning();
    EXPECT_EQ(record->Requests().size(), 1u) << "a re-enabled manager vibrates again";
}

// A plain TEST, because the fixture's constructor dereferences the haptics service and this world
// has none.
TEST(HapticManagerWithoutServiceTest, WarnsOnceAndDropsEveryRequest) {
    Testing::TestWorld test{Testing::TestWorld::Systems::None};
    auto manager = test.World().CreateObject("Haptics")->AddComponent<HapticManager>();
    manager->TriggerHeavyImpact();
    manager->TriggerDefault();
    // Two requests were made, yet the log holds a single warning.
    EXPECT_EQ(test.LogLines().Count(Engine::LogLevel::Warning), 1u);
}

}  // namespace
