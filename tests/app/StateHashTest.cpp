/*
 * Builds a small world with run totals twice and compares the hashes StateHash::Of gives them. Two
 * untouched copies must hash alike; in the parameterised test one copy is first changed by the
 * case's lambda, in its totals or in its objects, and must then hash differently. The last test
 * fixes how a hash is written as text.
 */
#include "app/RunTotals.h"
#include "app/StateHash.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <ostream>
#include <string>

namespace {

using Engine::Vector3;

// A scene of a runner under a track and a target beside it, with the totals of a run.
struct FinishedRun {
    // Stays above the refs: members are initialised in declaration order and the refs are made by
    // calling it. It is also destroyed after them.
    Engine::World World;
    RunTotals Totals{3, 250, 400, 2, 1, 1800};
    Engine::Ref<Engine::SceneObject> Track = World.CreateObject("Track");
    Engine::Ref<Engine::SceneObject> Runner = World.CreateObject("Runner", &Track->GetTransform());
    Engine::Ref<Engine::SceneObject> Target = World.CreateObject("Target");

    FinishedRun() {
        Track->GetTransform().SetPosition({0, 0, 10});
        // Local to the track at z 10, so the runner stands at {1, 2, 13} in the world.
        Runner->GetTransform().SetLocalPosition({1, 2, 3});
        Target->GetTransform().SetPosition({-4, 1, 30});
    }
    // Computed afresh on every call, so a change made before the call is seen.
    std::uint64_t Hash() const { return StateHash::Of(World, Totals); }
};

// The worlds are separate objects, so a hash that took in an address would differ here.
TEST(StateHashTest, EqualRunsHashAlike) {
    const FinishedRun first, second;
    EXPECT_EQ(first.Hash(), second.Hash());
}

// Name becomes part of the test's name, so it must be unique and made of letters, digits or
// underscores.
struct Difference {
    const char* Name;
    std::function<void(FinishedRun&)> Make;
};

// GoogleTest finds this by argument-dependent lookup and prints the name instead of the struct's
// bytes.
void PrintTo(const Difference& difference, std::ostream* out) { *out << difference.Name; }

class StateHashDifferenceTest : public ::testing::TestWithParam<Difference> {};

TEST_P(StateHashDifferenceTest, ChangesTheHash) {
    const FinishedRun same;
    FinishedRun changed;
    GetParam().Make(changed);
    EXPECT_NE(changed.Hash(), same.Hash());
}

// Reads and writes the world position, so a child moves by the same offset whatever its parent. A
// quarter is exact in binary: the target's z goes from 30 to 30.25 with nothing lost to rounding.
void Nudge(Engine::SceneObject& object, const Vector3& by) {
    object.GetTransform().SetPosition(object.GetTransform().Position() + by);
}

// One change per case, so a total or an axis left out of the hash fails under its own name.
INSTANTIATE_TEST_SUITE_P(
    Differences, StateHashDifferenceTest,
    ::testing::Values(Difference{"Level", [](FinishedRun& run) { ++run.Totals.Level; }},
                      Difference{"Score", [](FinishedRun& run) { ++run.Totals.Score; }},
                      Difference{"BestScore", [](FinishedRun& run) { ++run.Totals.BestScore; }},
                      Difference{"Won", [](FinishedRun& run) { ++run.Totals.Won; }},
                      Difference{"Lost", [](FinishedRun& run) { ++run.Totals.Lost; }},
                      Difference{"Frames", [](FinishedRun& run) { ++run.Totals.Frames; }},
                      Difference{"RootMovedAlongX",
                                 [](FinishedRun& run) {
                                     Nudge(*run.Target, {0.25f, 0, 0});
                                 }},
                      Difference{"RootMovedAlongY",
                                 [](FinishedRun& run) {
                                     Nudge(*run.Target, {0, 0.25f, 0});
                                 }},
                      Difference{"RootMovedAlongZ",
                                 [](FinishedRun& run) {
                                     Nudge(*run.Target, {0, 0, 0.25f});
                                 }},
                      Difference{"ChildMovedAlongZ",
                                 [](FinishedRun& run) {
                                     // The runner goes from world z 13 to 13.25 while its track
                                     // stays at 10.
                                     Nudge(*run.Runner, {0, 0, 0.25f});
                                 }},
                      Difference{"ParentMovedAlongZ",
                                 [](FinishedRun& run) {
                                     // The track goes from z 10 to 10.25 and carries the runner
                                     // along, whose local position stays {1, 2, 3}.
                                     Nudge(*run.Track, {0, 0, 0.25f});
                                 }},
                      Difference{"ObjectAdded", [](FinishedRun& run) { run.World.CreateObject("Arrow"); }},
                      Difference{"ChildTakenToTheRoot",
                                 [](FinishedRun& run) { run.Runner->GetTransform().SetParent(nullptr); }},
                      Difference{"InactiveObjectAdded",
                                 [](FinishedRun& run) { run.World.CreateObject("Hidden")->SetActive(false); }}),
    [](const ::testing::TestParamInfo<Difference>& test) { return std::string(test.param.Name); });

// 0xab needs only two digits and shows the padding with zeros; the second value fills all sixteen
// and has its top bit set.
TEST(StateHashTest, TextIsSixteenLowerCaseHexadecimalDigits) {
    EXPECT_EQ(StateHash::Text(0xabull), "00000000000000ab");
    EXPECT_EQ(StateHash::Text(0xFEDCBA9876543210ull), "fedcba9876543210");
}

}  // namespace
