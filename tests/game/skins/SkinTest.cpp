/*
 * Checks the data side of skins: tag ids and equality, the containers that list tags, and the Skin
 * entries built from those lists. A tag's id is the hash of its name, and lookups in containers
 * and skins go by that id and not by kind. Skins take their entries from a tag manager, can be
 * brought in line when its tags change, and can be blended into a new skin or into an earlier
 * blend.
 */
#include "SkinFixture.h"
#include "game/skins/SkinsTagsContainer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

using Testing::SkinFixture;
using Type = SkinTag::SkinTagType;

struct IdCase {
    const char* Name;
    std::int32_t Id;
};

// Stored skins keep ids, so the hash must match what earlier runs wrote, code unit for code unit.
TEST(SkinTagTest, IdsAreTheHashOfTheNamesUtf16CodeUnits) {
    // Two of the names hold UTF-8 sequences outside ASCII. Hashing their bytes instead of their
    // UTF-16 units would change those ids while the plain names still passed.
    const IdCase cases[] = {
        {"NotSet", -1018465893},      {"Button", 1993771182},           {"", 371857150},
        {"Caf\xC3\xA9", -1758327807}, {"A\xF0\x9F\x98\x80", 923824476}, {"GradientBackground", 336865338},
    };
    for (const IdCase& c : cases) EXPECT_EQ(SkinTag(c.Name, Type::Color).Id(), c.Id) << c.Name;
    EXPECT_EQ(SkinTag::GradientBackground.Id(), 336865338);
}

TEST(SkinTagTest, TagsAreEqualByIdButIdenticalOnlyWithNameAndKind) {
    // The placeholders share one name and so one id, which makes them equal across kinds. Only
    // Identical tells them apart.
    EXPECT_TRUE(SkinTag::NotSetColor == SkinTag::NotSet);
    EXPECT_TRUE(SkinTag::NotSetSprite == SkinTag::NotSetGradient);
    EXPECT_FALSE(SkinTag::NotSetColor.Identical(SkinTag::NotSet));
    EXPECT_TRUE(SkinTag("Sky", Type::Color).Identical(SkinTag("Sky", Type::Color)));
    EXPECT_FALSE(SkinTag::Button == SkinTag::ButtonText);
    EXPECT_EQ(SkinTag::Text.Type(), Type::Undefined);
    // The hash is the id itself, so tags that compare equal also hash equal, as unordered
    // containers require.
    EXPECT_EQ(std::hash<SkinTag>{}(SkinTag::Button), static_cast<std::size_t>(SkinTag::Button.Id()));
}

TEST(SkinTagTest, ReadsAsDisplayWords) {
    EXPECT_EQ(SkinTag::GradientBackground.ToString(), "Gradient Background");
    EXPECT_EQ(SkinTag().ToString(), "");
}

TEST(SkinsTagsContainerTest, FindsByIdAndAnswersThePlaceholderForAMissingTag) {
    SkinsTagsContainer container;
    container.Add(SkinTag::NotSetColor, true);
    container.Add(SkinTag("Sky", Type::Color), true);
    // With true, Add refuses a tag whose id is already listed, even one of another kind, so the
    // size stays at 2. With false the duplicate goes in.
    container.Add(SkinTag("Sky", Type::Gradient), true);
    EXPECT_EQ(container.SkinTags().size(), 2u);
    container.Add(SkinTag("Sky", Type::Gradient), false);
    EXPECT_EQ(container.SkinTags().size(), 3u);

    EXPECT_EQ(container.FindIndex(SkinTag("Sky", Type::Undefined)), 1);
    // A missing tag gives index 0, the same answer as the placeholder. Contains is the call that
    // tells the two apart.
    EXPECT_EQ(container.FindIndex(SkinTag("Sea", Type::Color)), 0);
    EXPECT_EQ(container.FindIndex(SkinTag::NotSet), 0);
    EXPECT_TRUE(container.Contains(SkinTag("Sky", Type::Sprite)));
    // Two entries now share this id and Remove takes out just one, bringing the size from 3 to 2.
    EXPECT_TRUE(container.Remove(SkinTag("Sky", Type::Color)));
    EXPECT_EQ(container.SkinTags().size(), 2u);
    EXPECT_FALSE(container.Remove(SkinTag("Sea", Type::Color)));
    container.Clear();
    EXPECT_TRUE(container.SkinTags().empty());
}

class SkinTest : public ::testing::Test, public SkinFixture {};

TEST_F(SkinTest, ANewSkinHasOneDefaultEntryPerTagAfterThePlaceholder) {
    std::unique_ptr<Skin> skin = Skin::Create();
    ASSERT_EQ(skin->Colors.size(), 2u);
    EXPECT_TRUE(skin->Colors[0].SkinTag.Identical(SKY));
    EXPECT_EQ(skin->Colors[1].Color, Engine::Color::White());
    ASSERT_EQ(skin->Gradients.size(), 1u);
    ASSERT_TRUE(skin->Gradients[0].Gradient);
    EXPECT_EQ(*skin->Gradients[0].Gradient, Engine::Gradient());
    // This compares pointers, not keys. Two skins must not share a default gradient object, or
    // editing one would change the other.
    EXPECT_NE(skin->Gradients[0].Gradient, Skin::Create()->Gradients[0].Gradient);
    ASSERT_EQ(skin->Sprites.size(), 1u);
    EXPECT_FALSE(skin->Sprites[0].Sprite);

    SkinsTagManager placeholderOnly;
    placeholderOnly.ColorSkinTagsContainer().Add(SkinTag::NotSetColor, true);
    // Initialize replaces all three lists. A container with just the placeholder and one with no
    // tags at all both give an empty list.
    skin->Initialize(placeholderOnly);
    EXPECT_TRUE(skin->Colors.empty());
    EXPECT_TRUE(skin->Gradients.empty());
    EXPECT_TRUE(skin->Sprites.empty());
}

TEST_F(SkinTest, LookupsFallBackAndSettersNeverAdd) {
    Skin& skin = *MakeSkin("A", {1, 0, 0, 1}, {0, 1, 0, 1});
    const SkinTag sea("Sea", Type::Color);
    EXPECT_EQ(skin.GetColor(SkinTag("Sky", Type::Undefined)), Engine::Color(1, 0, 0, 1));
    // An unknown tag reads as transparent black, whereas a listed tag that was never set reads as
    // white.
    EXPECT_EQ(skin.GetColor(sea), Engine::Color(0, 0, 0, 0));
    skin.SetColor(sea, {1, 1, 0, 1});
    EXPECT_EQ(skin.Colors.size(), 2u);
    EXPECT_EQ(skin.GetGradient(sea), Skin::DefaultGradient());
    // An entry without a gradient falls back to the same shared default as an unknown tag, so
    // callers always get a gradient here.
    skin.Gradients[0].Gradient.reset();
    EXPECT_EQ(skin.GetGradient(FOG), Skin::DefaultGradient());
    EXPECT_FALSE(skin.GetSprite(ICON));
    EXPECT_FALSE(skin.GetSprite(sea));
}

TEST_F(SkinTest, ListLookupsReturnEveryMatchingEntry) {
    Skin& skin = *MakeSkin("A", {}, {});
    // A second entry with the same tag is pushed directly into the list, because the setters don't
    // add any.
    skin.Gradients.push_back(SkinGradient(FOG, std::make_shared<Engine::Gradient>()));
    skin.Sprites.push_back(SkinSprite(ICON, {}));
    EXPECT_EQ(skin.GetGradients(FOG).size(), 2u);
    EXPECT_EQ(skin.GetSprites(ICON).size(), 2u);
    // The list lookups have no fallback: a tag without entries gives an empty list, not the
    // default gradient.
    EXPECT_TRUE(skin.GetGradients(SKY).empty());
}

TEST_F(SkinTest, UpdateSkinFollowsTheManagersTagsKeepingKnownValues) {
    Skin& skin = *MakeSkin("A", {1, 0, 0, 1}, {0, 1, 0, 1});
    const SkinTag sea("Sea", Type::Color);
    tags->ColorSkinTagsContainer().Remove(SKY);
    tags->ColorSkinTagsContainer().Add(sea, true);
    // The entries now follow the manager's order. Ground keeps its value and moves to the front,
    // the new tag gets white, and the dropped sky reads as unknown.
    skin.UpdateSkin(*tags);
    ASSERT_EQ(skin.Colors.size(), 2u);
    EXPECT_TRUE(skin.Colors[0].SkinTag.Identical(GROUND));
    EXPECT_EQ(skin.Colors[0].Color, Engine::Color(0, 1, 0, 1));
    EXPECT_TRUE(skin.Colors[1].SkinTag.Identical(sea));
    EXPECT_EQ(skin.Colors[1].Color, Engine::Color::White());
    EXPECT_EQ(skin.GetColor(SKY), Engine::Color(0, 0, 0, 0));
}

TEST_F(SkinTest, LerpBlendsColoursPerChannelAndClampsT) {
    Skin& left = *MakeSkin("L", {1, 0, 0, 1}, {0, 0, 0, 0});
    Skin& right = *MakeSkin("R", {0, 0, 1, 0.5f}, {1, 1, 1, 1});
    struct Case {
        float T;
        Engine::Color Sky;
    };
    // At 0.25 red falls from 1 to 0.75, blue rises to 0.25, and alpha goes from 1 towards 0.5 and
    // reaches 0.875. Values of T outside 0 to 1 give the nearer end.
    for (const Case& c :
         {Case{-2.0f, {1, 0, 0, 1}}, Case{0.25f, {0.75f, 0, 0.25f, 0.875f}}, Case{7.0f, {0, 0, 1, 0.5f}}}) {
        std::unique_ptr<Skin> blend = Skin::Lerp(left, right, c.T);
        EXPECT_EQ(blend->GetColor(SKY), c.Sky) << c.T;
        EXPECT_TRUE(blend->Colors[0].SkinTag.Identical(SKY));
    }
}

TEST_F(SkinTest, LerpResamplesGradientsIntoSixOpaqueKeysWithoutOneAtASixth) {
    Skin& left = *MakeSkin("L", {}, {}, {0, 0, 0, 1}, {1, 1, 1, 1});
    Skin& right = *MakeSkin("R", {}, {}, {1, 0, 0, 1}, {1, 0, 0, 1});
    // Only the alpha keys change. They make the left gradient start transparent, so the test can
    // see that the blend drops them and stays opaque.
    left.GetGradient(FOG)->SetKeys(left.GetGradient(FOG)->ColorKeys(), {{0.0f, 0.0f}, {0.2f, 1.0f}});
    std::unique_ptr<Skin> blend = Skin::Lerp(left, right, 0.0f);
    const Engine::Gradient& g = *blend->GetGradient(FOG);
    ASSERT_EQ(g.ColorKeys().size(), 6u);
    // The times are sixths from 0 to 1 with 1/6 left out. At T 0 the blend equals the left ramp,
    // so red at each key equals its time.
    const float times[] = {0.0f, 1.0f / 3.0f, 0.5f, 2.0f / 3.0f, 5.0f / 6.0f, 1.0f};
    for (std::size_t k = 0; k < 6; ++k) {
        EXPECT_FLOAT_EQ(g.ColorKeys()[k].Time, times[k]) << k;
        EXPECT_FLOAT_EQ(g.ColorKeys()[k].Color.r, times[k]) << k;  // the left gradient, a ramp
    }
    EXPECT_EQ(g.AlphaKeys().size(), 2u);
    EXPECT_FLOAT_EQ(g.Evaluate(0.5f).a, 1.0f);
    EXPECT_NE(blend->GetGradient(FOG), left.GetGradient(FOG));

    std::unique_ptr<Skin> half = Skin::Lerp(left, right, 0.5f);
    // The first key mixes black with red, and the last mixes white with red, so each checked
    // channel lies half way between 0 and 1.
    EXPECT_FLOAT_EQ(half->GetGradient(FOG)->ColorKeys()[0].Color.r, 0.5f);
    EXPECT_FLOAT_EQ(half->GetGradient(FOG)->ColorKeys()[5].Color.g, 0.5f);
}

// A cross-fade blends each frame into the blend of the frame before: the result must be what a
// fresh blend gives, and a gradient the old blend handed out must keep its keys.
TEST_F(SkinTest, BlendingAgainIntoABlendMatchesAFreshBlendAndSparesHandedOutGradients) {
    Skin& left = *MakeSkin("L", {1, 0, 0, 1}, {0, 0, 0, 0}, {0, 0, 0, 1}, {1, 1, 1, 1});
    Skin& right = *MakeSkin("R", {0, 0, 1, 0.5f}, {1, 1, 1, 1}, {1, 0, 0, 1}, {1, 0, 0, 1});
    std::unique_ptr<Skin> reused = Skin::Lerp(left, right, 0.0f);
    // Keeping this pointer means the old gradient is still in use, so LerpInto must not rewrite
    // its keys. The copy below records what they were.
    const std::shared_ptr<Engine::Gradient> handedOut = reused->GetGradient(FOG);
    const Engine::Gradient keptKeys = *handedOut;
    for (const float t : {0.3f, 0.6f, 1.0f}) {
        Skin::LerpInto(left, right, t, *reused);
        const std::unique_ptr<Skin> fresh = Skin::Lerp(left, right, t);
        EXPECT_EQ(reused->GetColor(SKY), fresh->GetColor(SKY)) << t;
        EXPECT_EQ(reused->GetColor(GROUND), fresh->GetColor(GROUND)) << t;
        EXPECT_EQ(*reused->GetGradient(FOG), *fresh->GetGradient(FOG)) << t;
        EXPECT_TRUE(reused->Colors[0].SkinTag.Identical(SKY));
    }
    EXPECT_EQ(*handedOut, keptKeys);
}

TEST_F(SkinTest, LerpBlendsOnlyTheCommonLeadingEntriesAndCarriesNoSprites) {
    Skin& left = *MakeSkin("L", {1, 0, 0, 1}, {1, 0, 0, 1});
    Skin& right = *MakeSkin("R", {0, 0, 1, 1}, {0, 0, 1, 1});
    Engine::Sprite icon;
    left.Sprites[0].Sprite = Engine::Ref<Engine::Sprite>(icon);
    right.Sprites[0].Sprite = Engine::Ref<Engine::Sprite>(icon);
    // The right skin now has only the sky entry, so sky alone is blended. Ground keeps the white
    // of a new skin, not the left skin's red.
    right.Colors.pop_back();
    std::unique_ptr<Skin> blend = Skin::Lerp(left, right, 1.0f);
    EXPECT_EQ(blend->GetColor(SKY), Engine::Color(0, 0, 1, 1));
    EXPECT_EQ(blend->GetColor(GROUND), Engine::Color::White());
    ASSERT_EQ(blend->Sprites.size(), 1u);
    // Both sides hold the same icon, yet the blend has only an empty entry for it.
    EXPECT_FALSE(blend->Sprites[0].Sprite);
}

}  // namespace
