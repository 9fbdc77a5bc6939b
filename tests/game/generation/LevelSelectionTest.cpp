/*
 * Pins down which template each level number gets from a level provider and its selector adapter.
 * Templates are first used in list order, after which a level gets one of those played longest
 * ago, or the next in a plain cycle when non-random progression is set. Special levels claim their
 * own numbers. Choices are recorded per provider up to the highest level asked for, so the answers
 * do not depend on the order of the questions. Configuration is set on the provider first, then it
 * is initialised, then levels are asked for.
 */
#include "engine/core/NotImplementedError.h"
#include "game/generation/LevelProvider.h"
#include "game/generation/LevelSelectorAdapter.h"
#include "game/generation/SpecialPiece.h"
#include "game/level/LevelTracker.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

using Engine::Ref;
using Engine::SceneObject;
using Varidezeroz::Core::SpecialPiece;

namespace {

// A level provider in a fresh world with templates named "A", "B", ... and its selector
// adapter initialised, as the level generation manager's creation step leaves it.
class Levels {
public:
    // Sets everything up but does not initialise the provider, so that a test can still change the
    // lists or add special levels before it calls Initialize.
    explicit Levels(int templateCount, bool nonRandomProgression = false) {
        std::vector<Ref<SceneObject>> templates;
        for (int i = 0; i < templateCount; ++i) templates.push_back(Template(std::string(1, char('A' + i))));
        provider = test.World().CreateObject("Levels")->AddComponent<LevelProvider>();
        provider->SetLevels(templates);
        provider->SetNonRandomProgression(nonRandomProgression);
        provider->SetSelector(Ref<LevelSelectorAdapter>(adapter.get()));
    }

    Ref<SceneObject> Template(const std::string& name) { return test.World().CreateTemplate(name); }
    void Initialize() { provider->Initialize(); }
    // Turns an empty reference into "none", while exceptions from Provide pass through to the
    // test.
    std::string NameOf(int level) {
        const Ref<SceneObject> chosen = provider->Provide(level);
        return chosen ? chosen->GetName() : "none";
    }
    // Both ends are included, and the levels are asked for in rising order.
    std::vector<std::string> NamesOf(int firstLevel, int lastLevel) {
        std::vector<std::string> names;
        for (int level = firstLevel; level <= lastLevel; ++level) names.push_back(NameOf(level));
        return names;
    }

    Testing::TestWorld test;
    std::unique_ptr<LevelSelectorAdapter> adapter = std::make_unique<LevelSelectorAdapter>();
    Ref<LevelProvider> provider;
};

using Names = std::vector<std::string>;

TEST(LevelSelectionTest, ListOrderFirstThenTheTemplatePlayedLongestAgo) {
    // Both modes must give the same cycle, because with three templates the random mode is left
    // with one candidate, the template played longest ago.
    for (const bool nonRandom : {false, true}) {
        SCOPED_TRACE(nonRandom ? "nonRandomProgression" : "random progression");
        Levels levels(3, nonRandom);
        levels.Initialize();
        EXPECT_EQ(levels.NamesOf(1, 7), (Names{"A", "B", "C", "A", "B", "C", "A"}));
    }
}

TEST(LevelSelectionTest, FourTemplatesPickOneOfTheTwoPlayedLongestAgoTheSameInEveryLaunch) {
    // Declared outside the block so that the first world is gone before the second launch starts.
    // Nothing but this list of names carries over.
    Names firstLaunch;
    {
        Levels levels(4);
        levels.Initialize();
        firstLaunch = levels.NamesOf(1, 40);
    }
    EXPECT_EQ(Names(firstLaunch.begin(), firstLaunch.begin() + 4), (Names{"A", "B", "C", "D"}));
    // Each level gets one of the two not played in the two levels before it.
    for (std::size_t i = 4; i < firstLaunch.size(); ++i) {
        const Names recent(firstLaunch.begin() + static_cast<std::ptrdiff_t>(i) - 2,
                           firstLaunch.begin() + static_cast<std::ptrdiff_t>(i));
        EXPECT_EQ(std::count(recent.begin(), recent.end(), firstLaunch[i]), 0) << "level " << i + 1;
    }
    EXPECT_TRUE(firstLaunch[4] == "A" || firstLaunch[4] == "B");

    Levels secondLaunch(4);
    secondLaunch.Initialize();
    // A new world gives the same 40 names, so the picks look random but repeat exactly.
    EXPECT_EQ(secondLaunch.NamesOf(1, 40), firstLaunch);
}

TEST(LevelSelectionTest, NonRandomProgressionCyclesPastTheEndOfTheList) {
    Levels levels(3, true);
    levels.Initialize();
    // The template follows from the number alone: (4 - 1) % 3 is 0, which is A, and (9 - 1) % 3 is
    // 2, which is C. Asking for level 2 after level 9 changes nothing.
    EXPECT_EQ(levels.NameOf(4), "A");
    EXPECT_EQ(levels.NameOf(5), "B");
    EXPECT_EQ(levels.NameOf(9), "C");
    EXPECT_EQ(levels.NameOf(2), "B");
}

TEST(LevelSelectionTest, SpecialLevelsTakeTheirLevelNumbers) {
    struct Case {
        const char* Name;
        int From;
        int Repeat;
        Names Expected;  // levels 1..8
    };
    // With a repeat of 0 the special level appears once. From 2 with a repeat of 3 it takes levels
    // 2, 5 and 8. The ordinary templates do not lose a turn: after A and S comes B.
    const Case cases[] = {
        {"once at 3", 3, 0, {"A", "B", "S", "A", "B", "A", "B", "A"}},
        {"from 2 every 3", 2, 3, {"A", "S", "B", "A", "S", "B", "A", "S"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Levels levels(2);
        levels.provider->SetSpecialLevels({SpecialPiece{levels.Template("S"), c.From, c.Repeat}});
        levels.Initialize();
        EXPECT_EQ(levels.NamesOf(1, 8), c.Expected);
    }
}

TEST(LevelSelectionTest, SpecialLevelsDoNotApplyToTheCycleOfNonRandomProgression) {
    Levels levels(2, true);
    levels.provider->SetSpecialLevels({SpecialPiece{levels.Template("S"), 1, 2}});
    levels.Initialize();
    // Levels 1 and 2 lie within the list's length, so S takes level 1 and A gets its first turn at
    // level 2. From level 3 on the cycle counts by number, giving A, B, A, and S is ignored at 3
    // and 5 although its repeat would fall there.
    EXPECT_EQ(levels.NamesOf(1, 5), (Names{"S", "A", "A", "B", "A"}));
}

TEST(LevelSelectionTest, AskingForALevelFirstRecordsEveryLevelUpToIt) {
    Levels sequential(5);
    sequential.Initialize();
    const Names expected = sequential.NamesOf(1, 10);

    Levels jumping(5);
    jumping.Initialize();
    // Jumping straight to level 10 has to fill in levels 1 to 9 as well, or the choice for 10
    // would differ from the one reached step by step. The second check reads those filled-in
    // levels back.
    EXPECT_EQ(jumping.NameOf(10), expected[9]);
    EXPECT_EQ(jumping.NamesOf(1, 10), expected);
}

TEST(LevelSelectionTest, TheSharedRandomSequenceIsUntouched) {
    // This world supplies the reference: the first two draws after seeding with 77, with no level
    // selection in between.
    Testing::TestWorld undisturbed;
    undisturbed.World().Random().InitState(77);
    const int firstDraw = undisturbed.World().Random().Range(0, 1000000);
    const int secondDraw = undisturbed.World().Random().Range(0, 1000000);

    Levels levels(6);
    Engine::Random& shared = levels.test.World().Random();
    shared.InitState(77);
    EXPECT_EQ(shared.Range(0, 1000000), firstDraw);
    // Initialisation and 50 choices happen between the two draws. Had either of them drawn from
    // the shared sequence, the next number would no longer match the second reference draw.
    levels.Initialize();
    levels.NamesOf(1, 50);
    EXPECT_EQ(shared.Range(0, 1000000), secondDraw);
}

TEST(LevelSelectionTest, LevelsBelowOneHaveNoTemplate) {
    Levels levels(3);
    levels.Initialize();
    // Numbers below 1 give an empty reference and raise no error.
    EXPECT_EQ(levels.NameOf(0), "none");
    EXPECT_EQ(levels.NameOf(-4), "none");
}

// Choosing a level records every level before it; past the bound that would fill memory.
TEST(LevelSelectionTest, ALevelAboveTheHighestIsAnOutOfRangeErrorAndRecordsNothing) {
    Levels levels(3);
    levels.Initialize();
    // The highest level itself is still allowed, and reaching it records every level below it.
    EXPECT_NE(levels.NameOf(LevelTracker::MAX_LEVEL), "none");
    try {
        levels.provider->Provide(std::numeric_limits<int>::max());
        FAIL() << "a level above the highest was chosen";
    } catch (const std::out_of_range& error) {
        EXPECT_NE(std::string(error.what()).find("above the highest level, 100000"), std::string::npos) << error.what();
    }
    // The cycle of nonRandomProgression records nothing, so every level number has a template.
    Levels cycled(3, true);
    cycled.Initialize();
    // The cycle needs just the remainder: for a 32-bit int, 2147483646 % 3 is 0, which is A.
    EXPECT_EQ(cycled.NameOf(std::numeric_limits<int>::max()), "A");
}

TEST(LevelSelectionTest, NoCandidatesIsAnOutOfRangeErrorNamingTheProvider) {
    for (const bool nonRandom : {false, true}) {
        SCOPED_TRACE(nonRandom ? "nonRandomProgression" : "random progression");
        Levels levels(0, nonRandom);
        // Initialising with an empty list is accepted. The error comes when a level is asked for,
        // in both modes, and names the object and component to look at.
        levels.Initialize();
        try {
            levels.provider->Provide(1);
            FAIL() << "expected std::out_of_range";
        } catch (const std::out_of_range& error) {
            EXPECT_NE(std::string(error.what()).find("'Levels (LevelProvider)'"), std::string::npos) << error.what();
            EXPECT_NE(std::string(error.what()).find("levels is empty"), std::string::npos) << error.what();
        }
    }
}

TEST(LevelSelectionTest, AMissingTemplateIsNamedByItsListPosition) {
    Levels levels(2);
    // Replaces the list made by the constructor. Positions count from 0, so the empty second entry
    // is reported as levels[1], even though level 1 would use the first one.
    levels.provider->SetLevels({levels.Template("A"), Ref<SceneObject>()});
    levels.Initialize();
    try {
        levels.NameOf(1);
        FAIL() << "expected a missing reference";
    } catch (const Engine::MissingReferenceError& error) {
        EXPECT_NE(std::string(error.what()).find("levels[1] is not set"), std::string::npos) << error.what();
    }
}

TEST(LevelSelectionTest, ResettingIsNotSupported) {
    Levels levels(3);
    levels.Initialize();
    EXPECT_THROW(levels.provider->ResetState(), Engine::NotImplementedError);
    EXPECT_THROW(levels.adapter->Reset(), Engine::NotImplementedError);
}

TEST(LevelSelectionTest, ProvidersSharingAnAdapterKeepTheirOwnChoices) {
    Levels levels(4);
    levels.Initialize();
    const Ref<LevelProvider> other = levels.test.World().CreateObject("Other")->AddComponent<LevelProvider>();
    other->SetLevels({levels.Template("X"), levels.Template("Y")});
    // Both providers now use one adapter, so any history kept per adapter instead of per provider
    // would mix their choices.
    other->SetSelector(Ref<LevelSelectorAdapter>(levels.adapter.get()));
    other->Initialize();

    EXPECT_EQ(levels.NamesOf(1, 4), (Names{"A", "B", "C", "D"}));
    EXPECT_EQ(other->Provide(2)->GetName(), "Y");
    // Destroying the other provider must not disturb the first one's record either, which is why
    // 20 levels are compared with those of an untouched provider.
    levels.test.World().Destroy(other->GetSceneObjectRef());
    levels.test.Frames(1);
    Levels fresh(4);
    fresh.Initialize();
    EXPECT_EQ(levels.NamesOf(1, 20), fresh.NamesOf(1, 20));
}

}  // namespace
