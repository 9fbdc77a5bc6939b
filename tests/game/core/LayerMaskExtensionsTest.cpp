/*
 * Pins down when a layer mask counts as containing a layer, another mask, or the layer of an
 * object or component: the bitwise AND of the two must be greater than zero as a signed 32-bit
 * number. Bit 31 is the sign bit, so an intersection that includes it is negative and counts as
 * not contained. The tables run through this rule and the wrapping of layer numbers outside 0 to
 * 31.
 */
#include "game/core/LayerMaskExtensions.h"

#include "engine/core/Behaviour.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <ostream>

namespace {

using Engine::LayerMask;
using Varidezeroz::Assistance::LayerMaskExtensions;

// In two's complement -1 has all 32 bits set.
constexpr std::int32_t ALL_LAYERS = -1;
// The smallest 32-bit number has only the sign bit set.
constexpr std::int32_t ONLY_LAYER_31 = std::numeric_limits<std::int32_t>::min();

struct LayerCase {
    std::int32_t Mask;
    int Layer;
    bool Expected;
};

std::ostream& operator<<(std::ostream& os, const LayerCase& c) {
    return os << "mask " << c.Mask << ", layer " << c.Layer;
}

class LayerMaskContainsLayerTest : public ::testing::TestWithParam<LayerCase> {};

// Layer 2 stands for the bit 1 << 2 = 4, so with the mask 0b100 the intersection is 4 and counts.
TEST_P(LayerMaskContainsLayerTest, CountsOnlyAPositiveSignedIntersection) {
    EXPECT_EQ(LayerMaskExtensions::Contains(LayerMask(GetParam().Mask), GetParam().Layer), GetParam().Expected);
}

// Layer 34 becomes 34 - 32 = 2 and so matches the mask 0b100. Layer 30 is the highest whose bit is
// still a positive number.
INSTANTIATE_TEST_SUITE_P(Layers, LayerMaskContainsLayerTest,
                         ::testing::Values(LayerCase{0b100, 2, true}, LayerCase{0b100, 3, false},
                                           LayerCase{0b100, 34, true},  // shift count modulo 32
                                           LayerCase{0b1, -32, true},   // -32 wraps to 0
                                           LayerCase{0, 0, false}, LayerCase{1 << 30, 30, true},
                                           LayerCase{ONLY_LAYER_31, 31, false},  // sign bit: negative
                                           LayerCase{ALL_LAYERS, 31, false},
                                           LayerCase{ALL_LAYERS, -1, false}));  // -1 wraps to 31

TEST(LayerMaskExtensionsTest, AllLayersMaskFindsEveryLayerBelow31) {
    for (int layer = 0; layer <= 30; ++layer)
        EXPECT_TRUE(LayerMaskExtensions::Contains(LayerMask(ALL_LAYERS), layer)) << layer;
}

struct MaskCase {
    std::int32_t Mask;
    std::int32_t Other;
    bool Expected;
};

std::ostream& operator<<(std::ostream& os, const MaskCase& c) { return os << c.Mask << " and " << c.Other; }

class LayerMaskContainsMaskTest : public ::testing::TestWithParam<MaskCase> {};

TEST_P(LayerMaskContainsMaskTest, CountsOnlyAPositiveSignedIntersection) {
    EXPECT_EQ(LayerMaskExtensions::Contains(LayerMask(GetParam().Mask), LayerMask(GetParam().Other)),
              GetParam().Expected);
}

// Two full masks share every layer, yet their intersection is -1 and does not count. Against the
// largest positive number the sign bit drops out and the result is true.
INSTANTIATE_TEST_SUITE_P(Masks, LayerMaskContainsMaskTest,
                         ::testing::Values(MaskCase{0b110, 0b010, true}, MaskCase{0b100, 0b011, false},
                                           MaskCase{ALL_LAYERS, ALL_LAYERS, false},
                                           MaskCase{ONLY_LAYER_31, ONLY_LAYER_31, false},
                                           MaskCase{ALL_LAYERS, std::numeric_limits<std::int32_t>::max(), true},
                                           MaskCase{ALL_LAYERS, 0, false}));

// An empty component, there only to be attached to an object and tested by that object's layer.
class Marker : public Engine::Behaviour {};

TEST(LayerMaskExtensionsTest, SceneObjectsAndComponentsAreTestedByTheirObjectsLayer) {
    Testing::TestWorld test;
    auto object = test.World().CreateObject("Arrow");
    object->SetLayer(5);
    auto marker = object->AddComponent<Marker>();

    EXPECT_TRUE(LayerMaskExtensions::Contains(LayerMask(1 << 5), *object));
    EXPECT_FALSE(LayerMaskExtensions::Contains(LayerMask(1 << 4), *object));
    // Bits 4 and 5 are set, so the object's layer 5 leaves 32.
    EXPECT_TRUE(LayerMaskExtensions::Contains(LayerMask(0b110000), *marker));
    // Every layer but 5: the mask itself is negative, but the intersection is 0.
    EXPECT_FALSE(LayerMaskExtensions::Contains(LayerMask(~(1 << 5)), *marker));

    // The sign rule holds for objects too: the only bit in the mask is the object's own layer, and
    // the answer is still false.
    object->SetLayer(31);
    EXPECT_FALSE(LayerMaskExtensions::Contains(LayerMask(ONLY_LAYER_31), *object));
}

}  // namespace
