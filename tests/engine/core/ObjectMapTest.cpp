/*
 * Checks a map from object pointers to object pointers: lookup, overwriting, growth and reuse
 * after a second Reset. The fixture lends slots of one vector as distinct addresses, and each test
 * calls Reset before its first Insert.
 */
#include "engine/core/ObjectMap.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <vector>

namespace {

// Stand-in addresses: the map never looks behind its keys and values.
class ObjectMapTest : public ::testing::Test {
protected:
    const Engine::Object* Key(std::size_t i) const { return reinterpret_cast<const Engine::Object*>(&storage[i]); }
    Engine::Object* Value(std::size_t i) { return reinterpret_cast<Engine::Object*>(&storage[i]); }

    // The highest slot used is 2999, in the growth test. The vector is never resized, so the
    // addresses stay the same for the whole test.
    std::vector<std::max_align_t> storage = std::vector<std::max_align_t>(4000);
    Engine::ObjectMap map;
};

TEST_F(ObjectMapTest, FindsWhatWasInsertedAndNothingElse) {
    EXPECT_EQ(map.Find(Key(0)), nullptr) << "never reset";
    map.Reset(100);
    for (std::size_t i = 0; i < 100; ++i) map.Insert(Key(i), Value(i + 1000));
    map.Insert(Key(7), Value(7));  // a key inserted again takes the new value
    for (std::size_t i = 0; i < 100; ++i) ASSERT_EQ(map.Find(Key(i)), Value(i == 7 ? 7 : i + 1000)) << i;
    EXPECT_EQ(map.Find(Key(100)), nullptr);
}

TEST_F(ObjectMapTest, GrowsPastWhatResetMadeRoomFor) {
    map.Reset(2);
    for (std::size_t i = 0; i < 3000; ++i) map.Insert(Key(i), Value(i));
    for (std::size_t i = 0; i < 3000; ++i) ASSERT_EQ(map.Find(Key(i)), Value(i)) << i;
}

TEST_F(ObjectMapTest, ASmallMapAfterALargeOneForgetsTheLargeOnesEntries) {
    map.Reset(1000);
    for (std::size_t i = 0; i < 1000; ++i) map.Insert(Key(i), Value(i));
    // The thousand entries are still stored at this point, so the smaller Reset must hide them,
    // even from the later growth.
    map.Reset(2);
    for (std::size_t i = 1000; i < 1040; ++i) map.Insert(Key(i), Value(i));  // grows again on the way
    for (std::size_t i = 0; i < 1000; ++i) ASSERT_EQ(map.Find(Key(i)), nullptr) << i;
    for (std::size_t i = 1000; i < 1040; ++i) ASSERT_EQ(map.Find(Key(i)), Value(i)) << i;
}

}  // namespace
