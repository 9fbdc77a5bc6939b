/*
 * Checks the table of rumbles behind the haptic kinds, and that the backend can be started and
 * stopped repeatedly through HapticsService. The first test needs no device, as RumbleOf is a
 * static lookup. The second runs whether or not a controller is attached, so it looks only at the
 * released state and the error log.
 */
#include "engine/core/LogLevel.h"
#include "engine/core/World.h"
#include "engine/platform/backends/SdlRumbleHapticsBackend.h"
#include "engine/services/HapticsService.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <tuple>

namespace {

using Engine::HapticKind;
using Engine::SdlRumbleHapticsBackend;

TEST(SdlRumbleHapticsBackendTest, EveryKindHasARumbleOfItsOwnAndHeavierImpactsLastLongerAndPushHarder) {
    // Strengths and length are compared together: two kinds may share some of the numbers but not
    // all three, or the set would hold fewer than seven entries.
    std::set<std::tuple<int, int, unsigned>> distinct;
    for (int kind = 0; kind <= 6; ++kind) {
        const auto rumble = SdlRumbleHapticsBackend::RumbleOf(static_cast<HapticKind>(kind));
        EXPECT_GT(rumble.Milliseconds, 0u) << kind;
        EXPECT_GT(rumble.Low + rumble.High, 0) << kind;
        distinct.insert({rumble.Low, rumble.High, rumble.Milliseconds});
    }
    EXPECT_EQ(distinct.size(), 7u);
    const auto light = SdlRumbleHapticsBackend::RumbleOf(HapticKind::LightImpact);
    const auto medium = SdlRumbleHapticsBackend::RumbleOf(HapticKind::MediumImpact);
    const auto heavy = SdlRumbleHapticsBackend::RumbleOf(HapticKind::HeavyImpact);
    EXPECT_LT(light.Milliseconds, medium.Milliseconds);
    EXPECT_LT(medium.Milliseconds, heavy.Milliseconds);
    EXPECT_LT(light.Low, medium.Low);
    EXPECT_LT(medium.Low, heavy.Low);
}

// With or without a controller attached, SDL's joysticks are claimed and released again and again
// and requests between play without an error.
TEST(SdlRumbleHapticsBackendTest, ClaimsAndReleasesTheJoysticksAgainAndAgain) {
    Testing::TestWorld test{Testing::TestWorld::Systems::None};
    auto backend = std::make_unique<SdlRumbleHapticsBackend>(test.World().Log());
    // Taken before the service becomes the owner, as the moved-from pointer is null afterwards.
    // The reference holds as long as the service lives.
    SdlRumbleHapticsBackend& rumble = *backend;
    Engine::HapticsService service(std::move(backend));
    // The second round shows that Release leaves the backend in a state from which Initialize
    // works again.
    for (int round = 0; round < 2; ++round) {
        service.Initialize();
        service.Play(HapticKind::HeavyImpact);
        service.Vibrate();
        service.Release();
        EXPECT_FALSE(rumble.HasDevice()) << "released, it holds no device";
    }
    EXPECT_EQ(test.LogLines().Count(Engine::LogLevel::Error), 0u);
}

}  // namespace
