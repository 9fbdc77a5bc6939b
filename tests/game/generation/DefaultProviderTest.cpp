/*
 * Pins down the order in which a provider deals templates, by positions counted from 1. A position
 * claimed by special pieces takes one of those, and the others take a regular piece. Dealing
 * bundles a world, a level state machine and a provider, and its Deal turns a run of Provide calls
 * into names that can be compared. Initialize has to run before Provide. With KeepSameLevels the
 * seed comes from the level, which makes separate worlds comparable; without it the tests check
 * rules that hold for any seed.
 */
#include "TrackTemplates.h"
#include "game/generation/DefaultProvider.h"
#include "game/generation/SpecialPiece.h"
#include "game/level/LevelInfo.h"
#include "game/level/LevelManager.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

using Engine::Ref;
using Engine::SceneObject;
using Varidezeroz::Core::DefaultProvider;
using Varidezeroz::Core::SpecialPiece;

namespace {

using Names = std::vector<std::string>;

// A default provider dealing templates named "A", "B", ... in a world with a level
// state machine at the given level.
class Dealing {
public:
    explicit Dealing(int pieceCount, int level = 1) {
        levelManager = GenerationTesting::AddLevelManager(test.World());
        // Set before the provider exists, so the provider meets this level at Initialize and not
        // as a change of level.
        levelManager->SetLevel(level);
        holder = test.World().CreateObject("Track");
        std::vector<Ref<SceneObject>> pieces;
        // Names come from adding i to 'A', so counts up to 26 stay within the capital letters.
        for (int i = 0; i < pieceCount; ++i) pieces.push_back(Template(std::string(1, char('A' + i))));
        provider = holder->AddComponent<DefaultProvider>();
        provider->SetPieces(pieces);
    }

    Ref<SceneObject> Template(const std::string& name) { return test.World().CreateTemplate(name); }
    // Each call moves the provider on by count positions, so a second Deal continues where the
    // first one stopped.
    Names Deal(int count) {
        Names names;
        for (int i = 0; i < count; ++i) names.push_back(provider->Provide()->GetName());
        return names;
    }

    Testing::TestWorld test;
    Ref<LevelManager> levelManager;
    Ref<SceneObject> holder;
    Ref<DefaultProvider> provider;
};

// Seeded from the level, so the dealing repeats.
Names DealtWithLevelSeed(int pieceCount, int level, int count) {
    Dealing dealing(pieceCount, level);
    dealing.provider->KeepSameLevels = true;
    dealing.provider->Initialize();
    return dealing.Deal(count);
}

TEST(DefaultProviderTest, EveryPieceOnceThenOneOfTheLeastRecentlyUsedHalf) {
    // Seeded from the clock: the rules must hold whatever the seed.
    for (int run = 0; run < 20; ++run) {
        Dealing dealing(5);
        dealing.provider->Initialize();
        const Names dealt = dealing.Deal(60);
        EXPECT_EQ(std::set<std::string>(dealt.begin(), dealt.begin() + 5).size(), 5u) << "run " << run;
        // Of five, one of the three used longest ago: never one of the two just used.
        for (std::size_t i = 5; i < dealt.size(); ++i)
            EXPECT_TRUE(dealt[i] != dealt[i - 1] && dealt[i] != dealt[i - 2])
                << "run " << run << ", position " << i + 1;
    }
}

TEST(DefaultProviderTest, SpecialPiecesAppearAtTheirPositionsOnly) {
    struct Case {
        const char* Name;
        int From;
        int Repeat;
        std::set<int> Positions;  // within 1..16
    };
    // From 3 every 4 gives 3, 7, 11 and 15; the next would be 19, past the 16 that are dealt. A
    // Repeat of 0 makes the piece appear once.
    const Case cases[] = {
        {"once at 1", 1, 0, {1}},
        {"from 5 every 5", 5, 5, {5, 10, 15}},
        {"from 3 every 4", 3, 4, {3, 7, 11, 15}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Dealing dealing(3);
        dealing.provider->SetSpecialPieces({SpecialPiece{dealing.Template("S"), c.From, c.Repeat}});
        dealing.provider->Initialize();
        const Names dealt = dealing.Deal(16);
        // Positions count from 1 and the dealt names from 0, hence the index position - 1. The
        // comparison works both ways: "S" must be there at its positions and absent elsewhere.
        for (int position = 1; position <= 16; ++position)
            EXPECT_EQ(dealt[position - 1] == "S", c.Positions.count(position) == 1) << "position " << position;
    }
}

TEST(DefaultProviderTest, SpecialPiecesOfOnePositionShareItByTheDistanceRule) {
    Dealing dealing(2);
    dealing.provider->SetSpecialPieces(
        {SpecialPiece{dealing.Template("S1"), 2, 2}, SpecialPiece{dealing.Template("S2"), 2, 2}});
    dealing.provider->Initialize();
    const Names dealt = dealing.Deal(8);
    // The shared positions 2, 4, 6 and 8 are the indices 1, 3, 5 and 7. Chance decides which
    // special piece comes first. After that the least recently used half of two is a single piece,
    // so they alternate in the same order.
    EXPECT_EQ((std::set<std::string>{dealt[1], dealt[3]}), (std::set<std::string>{"S1", "S2"}));
    EXPECT_EQ(dealt[5], dealt[1]);
    EXPECT_EQ(dealt[7], dealt[3]);
}

TEST(DefaultProviderTest, ASingleTemplateIsDealtEverywhere) {
    Dealing dealing(1);
    dealing.provider->Initialize();
    EXPECT_EQ(dealing.Deal(12), Names(12, "A"));
}

TEST(DefaultProviderTest, ALevelChangeDealsThePositionsUpToTheCurrentOneAgain) {
    Dealing dealing(6, 1);
    dealing.provider->KeepSameLevels = true;
    dealing.provider->Initialize();
    // Uses up positions 1 to 6 with the choices of level 1, so that there is something to forget
    // when the level changes.
    dealing.Deal(6);
    // Init(): the choices are forgotten and reseeded with level 2; the count goes on at 7.
    dealing.levelManager->SetLevel(2);
    const Names afterChange = dealing.Deal(14);

    // A provider that began at level 2 deals 20, and its first 6 are skipped. The remaining 14
    // match only if the changed provider worked through positions 1 to 6 again with the new seed
    // before it gave out position 7.
    const Names seededWithTwo = DealtWithLevelSeed(6, 2, 20);
    EXPECT_EQ(afterChange, Names(seededWithTwo.begin() + 6, seededWithTwo.end()));
}

TEST(DefaultProviderTest, ResetStartsOverAtTheRecordedFirstPosition) {
    Dealing dealing(4);
    dealing.provider->Initialize();
    const Names first = dealing.Deal(6);
    dealing.provider->ResetState();
    // KeepSameLevels is left alone here, so the repeat is owed to the reset and not to a seed
    // taken from the level. With four pieces, positions 5 and 6 are the ones that involve a
    // choice.
    EXPECT_EQ(dealing.Deal(6), first);
}

TEST(DefaultProviderTest, KeepSameLevelsSeedsFromTheLevelInfoAboveTheProvider) {
    auto dealtInsideLevel = [](int taggedLevel) {
        Dealing dealing(8, 1);
        Ref<SceneObject> level = dealing.test.World().CreateObject("Level");
        level->AddComponent<LevelInfo>()->SetLevel(taggedLevel);
        // The state machine says level 1 and the parent's LevelInfo says taggedLevel. The parent
        // is set before Initialize so that the provider finds the tag when it is seeded.
        dealing.holder->GetTransform().SetParent(&level->GetTransform());
        dealing.provider->KeepSameLevels = true;
        dealing.provider->Initialize();
        return dealing.Deal(20);
    };
    const Names firstPlay = dealtInsideLevel(5);
    EXPECT_EQ(dealtInsideLevel(5), firstPlay);
    // A tag of 5 above the provider gives the same dealing as a state machine at level 5 with no
    // tag at all.
    EXPECT_EQ(DealtWithLevelSeed(8, 5, 20), firstPlay);
    EXPECT_NE(dealtInsideLevel(6), firstPlay);
}

TEST(DefaultProviderTest, TheSharedRandomSequenceIsUntouched) {
    // A separate world records the first two draws after seed 99. If the provider drew from its
    // world's shared generator while dealing or reseeding, the second draw there would no longer
    // match.
    Testing::TestWorld undisturbed;
    undisturbed.World().Random().InitState(99);
    const int firstDraw = undisturbed.World().Random().Range(0, 1000000);
    const int secondDraw = undisturbed.World().Random().Range(0, 1000000);

    Dealing dealing(5);
    Engine::Random& shared = dealing.test.World().Random();
    shared.InitState(99);
    EXPECT_EQ(shared.Range(0, 1000000), firstDraw);
    dealing.provider->Initialize();
    dealing.Deal(40);
    dealing.levelManager->SetLevel(3);
    dealing.Deal(5);
    EXPECT_EQ(shared.Range(0, 1000000), secondDraw);
}

TEST(DefaultProviderTest, APositionWithoutCandidatesFailsAndIsDealtAgainLater) {
    Dealing dealing(0);
    dealing.provider->SetSpecialPieces({SpecialPiece{dealing.Template("S"), 2, 0}});
    dealing.provider->Initialize();
    // There are no regular pieces and the special one belongs to position 2, so position 1 has
    // nothing to offer. The failure must not use the position up: once "A" is set, dealing starts
    // at 1 and "S" still falls on 2.
    EXPECT_THROW(dealing.provider->Provide(), std::out_of_range);
    dealing.provider->SetPieces({dealing.Template("A")});
    EXPECT_EQ(dealing.Deal(3), (Names{"A", "S", "A"}));
}

TEST(DefaultProviderTest, ALevelChangeAfterTheProviderIsGoneDoesNothing) {
    Dealing dealing(3);
    dealing.provider->Initialize();
    dealing.Deal(2);
    // The provider responds to level changes while it lives. After the frame has destroyed it,
    // SetLevel must no longer reach it, yet the level itself still has to change.
    dealing.test.World().Destroy(dealing.holder);
    dealing.test.Frames(1);
    EXPECT_NO_THROW(dealing.levelManager->SetLevel(4));
    EXPECT_EQ(dealing.levelManager->Level(), 4);
}

TEST(DefaultProviderTest, ProvidingBeforeInitializeNamesTheProvider) {
    Dealing dealing(3);
    try {
        dealing.provider->Provide();
        FAIL() << "expected a missing reference";
    } catch (const Engine::MissingReferenceError& error) {
        EXPECT_NE(std::string(error.what()).find("'Track (DefaultProvider)' has no selector"), std::string::npos)
            << error.what();
    }
}

}  // namespace
