/*
 * Checks that a reported density is used only when it is finite and above zero, however small, and
 * that 160 dpi takes its place otherwise.
 */
#include "InputFixture.h"

#include <limits>
#include <memory>

using Engine::InputService;

namespace {

class ScreenDensityTest : public Testing::InputFixture {};

TEST_F(ScreenDensityTest, UnusableDensitiesFallBackAndAreWarnedAboutOncePerSource) {
    const struct {
        float reported;
        float used;
    } cases[] = {
        {0.0f, InputService::FALLBACK_DPI},
        {-1.0f, InputService::FALLBACK_DPI},
        {std::numeric_limits<float>::quiet_NaN(), InputService::FALLBACK_DPI},
        {std::numeric_limits<float>::infinity(), InputService::FALLBACK_DPI},
        {-std::numeric_limits<float>::infinity(), InputService::FALLBACK_DPI},
        {326.0f, 326.0f},
        {1e-3f, 1e-3f},
    };
    EXPECT_EQ(InputService::FALLBACK_DPI, 160.0f);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reported);
        // Cleared before the source is set, so that a warning given at that moment is counted too.
        test.LogLines().Entries.clear();
        input.SetSource(std::make_unique<Engine::ScriptedPointerSource>(c.reported));
        EXPECT_EQ(InputService::UsableDpi(c.reported), c.used);
        EXPECT_EQ(input.ScreenDpi(), c.used);
        // Three frames and a query before them must still add up to a single warning.
        Frames(3);
        // NaN is unequal to everything, so its case counts as falling back too.
        const bool fallsBack = c.used != c.reported;
        EXPECT_EQ(test.LogLines().Entries.size(), fallsBack ? 1u : 0u);
        if (fallsBack) EXPECT_TRUE(test.LogLines().Contains(Engine::LogLevel::Warning, "using 160.000000 dpi instead"));
    }
}

}  // namespace
