/*
 * Checks that LayerMask treats its signed 32-bit value as 32 separate layer bits, with layer 31 in
 * the sign bit.
 */
#include "engine/core/LayerMask.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

namespace {

using Engine::LayerMask;

TEST(LayerMaskTest, ContainsIsAPlainBitTestOverAll32Layers) {
    const LayerMask all(-1);
    for (int layer = 0; layer < 32; ++layer) EXPECT_TRUE(all.Contains(layer)) << layer;
    // The smallest int32 has only bit 31 set, so the neighbouring layer 30 must be absent.
    EXPECT_TRUE(LayerMask(std::numeric_limits<std::int32_t>::min()).Contains(31));
    EXPECT_FALSE(LayerMask(std::numeric_limits<std::int32_t>::min()).Contains(30));
    EXPECT_FALSE(LayerMask(0b101).Contains(1));
}

TEST(LayerMaskTest, FromLayerSetsOneBitWithTheLayerWrappedModulo32) {
    EXPECT_EQ(LayerMask::FromLayer(0).Value, 1);
    EXPECT_EQ(LayerMask::FromLayer(8).Value, 256);
    EXPECT_EQ(LayerMask::FromLayer(31).Value, std::numeric_limits<std::int32_t>::min());
    // 33 wraps to layer 1 and gives 2; -1 wraps to layer 31 and gives the sign bit alone.
    EXPECT_EQ(LayerMask::FromLayer(33).Value, 2);
    EXPECT_EQ(LayerMask::FromLayer(-1).Value, std::numeric_limits<std::int32_t>::min());
    const std::int32_t raw = LayerMask(0x70);
    EXPECT_EQ(raw, 0x70);
}

}  // namespace
