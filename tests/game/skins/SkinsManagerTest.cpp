/*
 * Checks which skin the manager picks and what it announces on the way. The fixture subscribes to
 * the manager's blend and active-skin events and writes them into `Lines`, so a test can compare
 * the exact order of calls. Skins are numbered by their sky red, which lets a blend's progress be
 * read from a line. Tests often clear `Lines` after the first change, since that one has no skin
 * to blend from.
 */
#include "SkinFixture.h"
#include "engine/core/Random.h"
#include "engine/core/StoredSettings.h"
#include "engine/core/Time.h"
#include "game/level/LevelManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Change = SkinsManager::SkinChangeProcessType;

// Records "lerp:<sky red>" and "active:<name>" as the manager announces them.
class SkinsManagerTest : public ::testing::Test, public Testing::SkinFixture {
protected:
    SkinsManagerTest() {
        manager->OnLerpingSkinChange.SubscribeLambda([this](const Engine::Ref<Skin>& skin) {
            // The number is cut to four characters, not rounded to two decimals: 0.025 reads
            // "0.02" and 0.075 reads "0.07".
            Lines.push_back("lerp:" + std::to_string(skin->GetColor(SKY).r).substr(0, 4));
        });
        manager->OnActiveSkinChange.SubscribeLambda(
            [this](const Engine::Ref<Skin>& skin) { Lines.push_back("active:" + (skin ? skin->GetName() : "none")); });
    }
    // Skins whose sky red is 0, 0.1, 0.2, ... so each blend reads as a number.
    void MakeSkins(int count) {
        std::vector<Engine::Ref<Skin>> skins;
        for (int i = 0; i < count; ++i)
            skins.push_back(MakeSkin("S" + std::to_string(i), {0.1f * static_cast<float>(i), 0, 0, 1}, {}));
        // Filling the list this way doesn't change the active skin or announce anything, unlike
        // SetSkins.
        manager->EditSkins() = skins;
    }
    std::vector<std::string> Lines;
};

TEST_F(SkinsManagerTest, LevelsMapToSkinsInBlocksOfLevelsPerSkinCycling) {
    MakeSkins(3);
    struct Case {
        int LevelsPerSkin, Level, Index;
    };
    // The index is (level - 1) / levels per skin, modulo the 3 skins. Level 6 at 2 per skin gives
    // 5 / 2 = 2, and level 7 gives 3, which wraps to 0. A count of zero or less picks the first
    // skin for the tested level.
    const Case cases[] = {{1, 1, 0}, {1, 3, 2}, {1, 4, 0}, {2, 1, 0}, {2, 2, 0}, {2, 3, 1},
                          {2, 6, 2}, {2, 7, 0}, {5, 1, 0}, {0, 9, 0}, {-3, 9, 0}};
    for (const Case& c : cases) {
        manager->SetLevelsPerSkin(c.LevelsPerSkin);
        EXPECT_EQ(manager->GetSkinIndexForLevel(c.Level), c.Index) << c.LevelsPerSkin << " per skin, level " << c.Level;
        EXPECT_EQ(manager->GetSkinForLevel(c.Level)->GetName(), "S" + std::to_string(c.Index));
    }
}

TEST_F(SkinsManagerTest, AFirstChangeWithoutAPreviousSkinOnlyAnnouncesTheActiveSkin) {
    MakeSkins(2);
    manager->ChangeSkin(1);
    EXPECT_EQ(Lines, (std::vector<std::string>{"active:S1"}));
    EXPECT_EQ(manager->SelectedSkinIndex(), 1);
    EXPECT_FALSE(manager->LerpingSkin());
}

TEST_F(SkinsManagerTest, AnInstantBlendAnnouncesTheTargetOnceBeforeTheActiveSkin) {
    MakeSkins(3);
    manager->SetLerpTime(0);
    manager->ChangeSkin(0);
    Lines.clear();
    manager->ChangeSkin(5);  // 5 mod 3
    // Even with no lerp time the blend is announced once, already at its target, so listeners that
    // follow only blends still get the new skin.
    EXPECT_EQ(Lines, (std::vector<std::string>{"lerp:0.20", "active:S2"}));
    EXPECT_FALSE(manager->IsLerping());
    World().Step(Testing::TestWorld::FRAME_TIME);
    EXPECT_EQ(Lines.size(), 2u);
}

TEST_F(SkinsManagerTest, ABlendStepsOncePerFrameByScaledTimeAndEndsOnTheTarget) {
    MakeSkins(2);
    manager->SetLerpTime(0.5f);
    manager->ChangeSkin(0);
    Lines.clear();
    manager->ChangeSkin(1);
    // The blend is announced at 0 before the new skin becomes active, all within ChangeSkin.
    EXPECT_EQ(Lines, (std::vector<std::string>{"lerp:0.00", "active:S1"}));
    EXPECT_TRUE(manager->IsLerping());
    test.Frames(2, 0.125f);
    EXPECT_EQ(Lines.back(), "lerp:0.05");
    // Each frame covers 0.125 of 0.5 s, a quarter of the way from 0 to 0.1 red. Four frames finish
    // the blend, and the remaining three of the seven announce nothing.
    test.Frames(5, 0.125f);
    EXPECT_EQ(Lines,
              (std::vector<std::string>{"lerp:0.00", "active:S1", "lerp:0.02", "lerp:0.05", "lerp:0.07", "lerp:0.10"}));
    EXPECT_FALSE(manager->IsLerping());
    // The blended skin stays available after the end and holds the target's colours.
    EXPECT_EQ(manager->LerpingSkin()->GetColor(SKY), manager->ActiveSkin()->GetColor(SKY));
}

struct TimeScaleCase {
    const char* Name;
    float TimeScale;
    int Frames;  // of 0.125 s
    const char* Reached;
};

class SkinBlendTimeScale : public SkinsManagerTest, public ::testing::WithParamInterface<TimeScaleCase> {};

// A blend of 0.5 s of game time: half way after 0.25 s of it, however long that takes on the clock.
TEST_P(SkinBlendTimeScale, AdvancesByGameTime) {
    MakeSkins(2);
    manager->SetLerpTime(0.5f);
    manager->ChangeSkin(0);
    // The scale is set after the first change and before the one that blends, so the whole
    // measured blend runs under it.
    World().Time().SetTimeScale(GetParam().TimeScale);
    manager->ChangeSkin(1);
    test.Frames(GetParam().Frames, 0.125f);
    EXPECT_EQ(Lines.back(), GetParam().Reached);
    EXPECT_TRUE(manager->IsLerping());
}

// Slowed covers 4 * 0.125 * 0.5 = 0.25 s of game time and hurried 1 * 0.125 * 2 = 0.25 s, both
// half of the blend. Frozen covers none and stays at the start.
INSTANTIATE_TEST_SUITE_P(Scales, SkinBlendTimeScale,
                         ::testing::Values(TimeScaleCase{"Slowed", 0.5f, 4, "lerp:0.05"},
                                           TimeScaleCase{"Hurried", 2.0f, 1, "lerp:0.05"},
                                           TimeScaleCase{"Frozen", 0.0f, 6, "lerp:0.00"}),
                         [](const auto& test) { return std::string(test.param.Name); });

// Restarting from what is on screen would jump back; the blend starts from the old target.
TEST_F(SkinsManagerTest, AChangeDuringABlendRestartsFromThePreviousTarget) {
    MakeSkins(3);
    manager->SetLerpTime(1.0f);
    manager->ChangeSkin(0);
    manager->ChangeSkin(1);
    test.Frames(2, 0.25f);
    Lines.clear();
    // The screen shows 0.05 at this point, but the new blend starts at 0.10, the red of S1. Each
    // quarter second then adds 0.025 until S2's 0.20.
    manager->ChangeSkin(2);
    EXPECT_EQ(Lines, (std::vector<std::string>{"lerp:0.10", "active:S2"}));
    test.Frames(2, 0.25f);
    EXPECT_EQ(Lines.back(), "lerp:0.15");
    test.Frames(3, 0.25f);
    // One blend step per frame until it ends: the first blend stopped.
    EXPECT_EQ(Lines,
              (std::vector<std::string>{"lerp:0.10", "active:S2", "lerp:0.12", "lerp:0.15", "lerp:0.17", "lerp:0.20"}));
}

TEST_F(SkinsManagerTest, ClearingTheActiveSkinStopsTheBlendAndAnnouncesOnlyTheChange) {
    MakeSkins(2);
    manager->SetLerpTime(1.0f);
    manager->ChangeSkin(0);
    manager->ChangeSkin(1);
    Lines.clear();
    // With no target there is nothing to blend, so no "lerp" line appears. The later frames show
    // that the old blend doesn't go on either.
    manager->ChangeSkin(Engine::Ref<Skin>());
    EXPECT_EQ(Lines, (std::vector<std::string>{"active:none"}));
    EXPECT_FALSE(manager->IsLerping());
    test.Frames(3);
    EXPECT_EQ(Lines.size(), 1u);
}

TEST_F(SkinsManagerTest, StepsWalkTheListWrappingBothWays) {
    MakeSkins(4);
    manager->SetLerpTime(0);
    // The index starts at 0, so one step back wraps to the last of the four skins, and one step
    // forward returns to the first.
    manager->ChangeSkin(Change::Decremental);
    EXPECT_EQ(manager->ActiveSkin()->GetName(), "S3");
    manager->ChangeSkin(Change::Incremental);
    EXPECT_EQ(manager->ActiveSkin()->GetName(), "S0");
    // A fixed seed makes the run repeatable. The loop doesn't expect particular skins, only that
    // the index and the active skin agree.
    World().Random().InitState(7);
    for (int i = 0; i < 20; ++i) {
        manager->ChangeSkin(Change::Random);
        EXPECT_EQ(manager->ActiveSkin(), manager->Skins()[static_cast<std::size_t>(manager->SelectedSkinIndex())]);
    }
}

TEST_F(SkinsManagerTest, WithoutSkinsStepsMoveOnlyTheIndex) {
    manager->ChangeSkin(Change::Incremental);
    manager->ChangeSkin(Change::Incremental);
    // Steps move the index even with an empty list, but asking for a given index changes nothing,
    // so it stays at 2.
    manager->ChangeSkin(3);
    EXPECT_EQ(manager->SelectedSkinIndex(), 2);
    EXPECT_FALSE(manager->ActiveSkin());
    EXPECT_TRUE(Lines.empty());
}

TEST_F(SkinsManagerTest, ReplacingTheListSwitchesToTheFirstSkin) {
    MakeSkins(2);
    manager->SetLerpTime(0);
    manager->ChangeSkin(1);
    // The list is reversed, so S1 remains active while the index moves from 1 to 0.
    manager->SetSkins({manager->Skins()[1], manager->Skins()[0]});
    EXPECT_EQ(manager->ActiveSkin()->GetName(), "S1");
    EXPECT_EQ(Lines.back(), "active:S1");
    EXPECT_EQ(manager->SelectedSkinIndex(), 0);
}

class SkinsManagerLevelTest : public SkinsManagerTest {
protected:
    void AddLevelManager() { World().CreateObject("Levels")->AddComponent<LevelManager>(); }
};

TEST_F(SkinsManagerLevelTest, StartsOnTheLevelsSkinAndFollowsEveryLevelChange) {
    // The stored level is set before the LevelManager exists and before the first step, when the
    // manager chooses its skin. Level 3 at 2 levels per skin gives index 1.
    World().Settings().SetInt("Level", 3);
    AddLevelManager();
    MakeSkins(2);
    manager->SetLerpTime(0);
    manager->SetLevelsPerSkin(2);
    World().Step(Testing::TestWorld::FRAME_TIME);
    EXPECT_EQ(manager->ActiveSkin()->GetName(), "S1");
    Lines.clear();
    LevelManager::Instance()->LevelTracker().SetLevel(4);  // same skin: still a change, blending to itself
    EXPECT_EQ(Lines, (std::vector<std::string>{"lerp:0.10", "active:S1"}));
    // Level 5 gives (5 - 1) / 2 = 2, which wraps to 0 with two skins.
    LevelManager::Instance()->LevelTracker().SetLevel(5);
    EXPECT_EQ(manager->ActiveSkin()->GetName(), "S0");
}

TEST_F(SkinsManagerLevelTest, WithoutSkinsItNeverFollowsTheLevel) {
    AddLevelManager();
    // The manager starts here with an empty list and so doesn't begin to follow levels. Skins
    // added afterwards don't change that.
    World().Step(Testing::TestWorld::FRAME_TIME);
    MakeSkins(2);
    LevelManager::Instance()->LevelTracker().SetLevel(2);
    EXPECT_TRUE(Lines.empty());
    EXPECT_FALSE(manager->ActiveSkin());
}

}  // namespace
