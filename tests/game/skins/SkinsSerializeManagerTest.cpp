/*
 * Checks how a set of skins travels between the skin manager and the world's stored settings. A
 * set is stored as one JSON text per skin under a positional key, plus a count under its own key,
 * and the custom and default sets live side by side under different prefixes. The tests start from
 * three skins, write them through the serializer, in several cases alter the stored text or count
 * by hand, then load and compare the manager's list. Key names, field names and log texts are
 * checked literally, so changing one of them in the serializer fails here.
 */
#include "SkinFixture.h"
#include "engine/content/ContentLibrary.h"
#include "engine/core/StoredSettings.h"
#include "game/skins/SkinsSerializeManager.h"
#include "support/PngSamples.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace {

class SkinsSerializeManagerTest : public ::testing::Test, public Testing::SkinFixture {
protected:
    SkinsSerializeManagerTest() {
        serializer = World().CreateObject("Store")->AddComponent<SkinsSerializeManager>();
        // The second argument is the sky colour, and it differs in each skin so that a test can
        // tell which one it got back: Dusk at position 2 is known by its red 0.3 and blue 0.7.
        manager->EditSkins() = {
            MakeSkin("Dawn", {1, 0.5f, 0.25f, 1}, {0.1f, 0.2f, 0.3f, 0.4f}, {1, 0, 0, 1}, {0, 0, 1, 1}),
            MakeSkin("Noon", {0, 1, 0, 1}, {1, 1, 1, 1}), MakeSkin("Dusk", {0.3f, 0, 0.7f, 1}, {0, 0, 0, 1})};
    }
    Engine::StoredSettings& Store() { return World().Settings(); }
    // Loaded skins are named after their key, not their old name, so this list tells whether a
    // load replaced the skins ("Skin 0") or left them alone ("Dawn").
    std::vector<std::string> SkinNames() const {
        std::vector<std::string> names;
        for (const Engine::Ref<Skin>& skin : manager->Skins()) names.push_back(skin->GetName());
        return names;
    }
    Engine::Ref<SkinsSerializeManager> serializer;
};

TEST_F(SkinsSerializeManagerTest, KeysPutTheSetsPrefixBeforeSkinAndASpaceBeforeThePosition) {
    EXPECT_EQ(SkinsSerializeManager::GetSkinKey(0, false), "Skin 0");
    EXPECT_EQ(SkinsSerializeManager::GetSkinKey(2, true), "DefaultSkin 2");
    EXPECT_EQ(SkinsSerializeManager::GetSerializedSkinsCountKey(false), "SkinCount");
    EXPECT_EQ(SkinsSerializeManager::GetSerializedSkinsCountKey(true), "DefaultSkinCount");
}

TEST_F(SkinsSerializeManagerTest, SavingStoresEachSkinsTextAndTheCount) {
    serializer->SaveCurrentSkins();
    EXPECT_EQ(Store().GetInt("SkinCount"), 3);
    // The two sets are tracked apart: saving the custom one must not make the default one look
    // stored.
    EXPECT_TRUE(serializer->AreSkinsSet(false));
    EXPECT_FALSE(serializer->AreSkinsSet(true));
    for (const char* key : {"Skin 0", "Skin 1", "Skin 2"}) EXPECT_FALSE(Store().GetString(key).empty()) << key;

    const nlohmann::json text = nlohmann::json::parse(Store().GetString("Skin 0"));
    const nlohmann::json& sky = text.at("Colors").at(0);
    // The tag's kind is stored as a number, 1 here for a colour and 2 below for a gradient, so
    // renumbering the kinds would break settings already saved.
    EXPECT_EQ(sky.at("SkinTag"), (nlohmann::json{{"name", "Sky"}, {"id", SKY.Id()}, {"skinTagType", 1}}));
    EXPECT_EQ(sky.at("Color"), (nlohmann::json{{"r", 1.0}, {"g", 0.5}, {"b", 0.25}, {"a", 1.0}}));
    EXPECT_EQ(text.at("Gradients").at(0).at("SkinTag").at("skinTagType"), 2);
    EXPECT_TRUE(text.at("Gradients").at(0).contains("Gradient"));
    EXPECT_EQ(text.at("Sprites").at(0).at("SkinTag").at("name"), "Icon");
    // A skin without a sprite still writes the field, as null; at() throws if the key is missing
    // altogether.
    EXPECT_TRUE(text.at("Sprites").at(0).at("Sprite").is_null());
}

TEST_F(SkinsSerializeManagerTest, LoadingReadsBackWhatWasWrittenUnderPositionalNames) {
    serializer->SaveCurrentSkins();
    // Copied before loading, because loading puts new skins in the manager's list and the old ones
    // are needed for the comparison.
    const std::vector<Engine::Ref<Skin>> saved = manager->Skins();
    serializer->TryToLoadCustomSkins();
    EXPECT_EQ(SkinNames(), (std::vector<std::string>{"Skin 0", "Skin 1", "Skin 2"}));
    for (std::size_t i = 0; i < saved.size(); ++i) {
        const Skin& before = *saved[i];
        const Skin& after = *manager->Skins()[i];
        // Must stop the test on a mismatch, since the loop below indexes the loaded colours by the
        // old size.
        ASSERT_EQ(after.Colors.size(), before.Colors.size());
        for (std::size_t c = 0; c < before.Colors.size(); ++c) {
            EXPECT_TRUE(after.Colors[c].SkinTag.Identical(before.Colors[c].SkinTag));
            EXPECT_EQ(after.Colors[c].Color, before.Colors[c].Color);
        }
        EXPECT_EQ(*after.GetGradient(FOG), *before.GetGradient(FOG));
    }
    EXPECT_TRUE(test.LogLines().Contains(Engine::LogLevel::Info, "Trying to load 3 skins"));
    EXPECT_NE(manager->ActiveSkin(), manager->Skins()[0]);  // loading switches nothing
}

TEST_F(SkinsSerializeManagerTest, StoredIdsAreKeptAsStored) {
    serializer->SaveCurrentSkins();
    nlohmann::json text = nlohmann::json::parse(Store().GetString("Skin 1"));
    // Only the id changes while the name stays, so a loader that worked the id out from the name
    // again would not return 42.
    text["Colors"][0]["SkinTag"]["id"] = 42;
    Store().SetString("Skin 1", text.dump());
    serializer->TryToLoadCustomSkins();
    EXPECT_EQ(manager->Skins()[1]->Colors[0].SkinTag.Id(), 42);
    EXPECT_EQ(manager->Skins()[1]->GetColor(SkinTag("", SkinTag::SkinTagType::Color)), Engine::Color(0, 0, 0, 0));
}

TEST_F(SkinsSerializeManagerTest, TheDefaultSetIsWrittenOnlyOnce) {
    serializer->TryToSerializeDefaultSkins();
    const std::string first = Store().GetString("DefaultSkin 0");
    // Both edits would show if the second call wrote again: the first text would hold a black sky
    // and the count would be 2.
    manager->Skins()[0]->SetColor(SKY, {0, 0, 0, 1});
    manager->EditSkins().pop_back();
    serializer->TryToSerializeDefaultSkins();
    EXPECT_EQ(Store().GetString("DefaultSkin 0"), first);
    EXPECT_EQ(Store().GetInt("DefaultSkinCount"), 3);
    EXPECT_FALSE(Store().HasKey("SkinCount"));
}

TEST_F(SkinsSerializeManagerTest, ResetSkinsRestoresTheDefaultsAndForgetsTheCustomSet) {
    serializer->TryToSerializeDefaultSkins();
    // Made after the defaults are stored and then saved as custom, so the two sets disagree at
    // position 2: red 0 in the custom text, 0.3 in the default one.
    manager->Skins()[2]->SetColor(SKY, {0, 0, 0, 1});
    serializer->SaveCurrentSkins();
    serializer->ResetSkins();
    EXPECT_FALSE(serializer->AreSkinsSet(false));
    // The custom texts stay in the store after a reset, so their presence alone does not make the
    // set count as stored.
    EXPECT_TRUE(Store().HasKey("Skin 2"));
    EXPECT_FLOAT_EQ(manager->Skins()[2]->GetColor(SKY).r, 0.3f);
    // With the custom set forgotten, the next load must do nothing, which leaves the list equal to
    // this copy.
    const std::vector<Engine::Ref<Skin>> restored = manager->Skins();
    serializer->TryToLoadCustomSkins();
    EXPECT_EQ(manager->Skins(), restored);

    manager->Skins()[1]->SetColor(SKY, {0, 0, 0, 1});
    serializer->ResetSkin(1);
    EXPECT_EQ(manager->Skins()[1]->GetColor(SKY), Engine::Color(0, 1, 0, 1));
    // Three skins take positions 0 to 2, so 3 is the first one refused.
    EXPECT_THROW(serializer->ResetSkin(3), std::out_of_range);
}

TEST_F(SkinsSerializeManagerTest, LoadingASetThatIsNotStoredEmptiesOnlyThroughLoadSkins) {
    // The Try variant checks first that the set is stored and otherwise leaves the list as it is;
    // LoadSkins goes ahead regardless and ends with no skins.
    serializer->TryToLoadDefaultSkins();
    EXPECT_EQ(manager->Skins().size(), 3u);
    serializer->LoadSkins(true);
    EXPECT_TRUE(manager->Skins().empty());
}

// A hand-edited or cut-off text costs that one skin its values, nothing else.
TEST_F(SkinsSerializeManagerTest, AnUnreadableTextLoadsAFreshSkinWithOneWarningNamingTheKey) {
    serializer->SaveCurrentSkins();
    // An unrelated setting, which must outlive the damaged skin text.
    Store().SetInt("Level", 4);
    const std::string whole = Store().GetString("Skin 1");
    // Four kinds of damage: text cut in half, a list that is a number, a text lacking the expected
    // field, and something that is not JSON.
    for (const std::string& damaged : {whole.substr(0, whole.size() / 2), std::string("{\"Colors\": 5}"),
                                       std::string("{\"Colours\": []}"), std::string("not json")}) {
        Store().SetString("Skin 1", damaged);
        // Cleared in each round so that the single warning counted below belongs to this load.
        test.LogLines().Entries.clear();
        serializer->TryToLoadCustomSkins();
        ASSERT_EQ(manager->Skins().size(), 3u) << damaged;
        EXPECT_EQ(manager->Skins()[1]->GetName(), "Skin 1");
        // White is the sky of a fresh skin; Noon's green here would mean old values had leaked
        // through.
        EXPECT_EQ(manager->Skins()[1]->GetColor(SKY), Engine::Color::White()) << damaged;
        EXPECT_FLOAT_EQ(manager->Skins()[2]->GetColor(SKY).b, 0.7f);
        EXPECT_EQ(test.LogLines().Count(Engine::LogLevel::Warning), 1u) << damaged;
        EXPECT_TRUE(test.LogLines().Contains(Engine::LogLevel::Warning, "'Skin 1'")) << damaged;
    }
    EXPECT_EQ(Store().GetInt("Level"), 4);
    EXPECT_EQ(Store().GetString("Skin 0").empty(), false);
}

// A count the store cannot hold would make that many skins (a billion took 6 GB): it is mended with
// one warning, and every stored skin still loads.
TEST_F(SkinsSerializeManagerTest, AStoredCountOutsideWhatASettingsFileCanHoldIsMendedKeepingTheStoredSkins) {
    struct Case {
        int Stored;
        int Mended;  // the count afterwards
        bool Warned;
    };
    const int bound = SkinsSerializeManager::MAX_SERIALIZED_SKINS;
    // A count in range is kept, a negative one becomes 0, and one above the bound becomes the
    // number of skins really stored, here 3.
    const Case cases[] = {
        {3, 3, false},
        {0, 0, false},
        {-1, 0, true},
        {std::numeric_limits<int>::min(), 0, true},
        {bound + 1, 3, true},
        {1000000000, 3, true},
        {std::numeric_limits<int>::max(), 3, true},
    };
    for (const bool isDefault : {false, true}) {
        const std::string key = isDefault ? "DefaultSkinCount" : "SkinCount";
        for (const Case& c : cases) {
            const std::string what = key + " = " + std::to_string(c.Stored);
            // Writes three texts and their count, after which only the count is replaced, so the
            // two disagree in every row but the first.
            serializer->SerializeSkins(isDefault);
            Store().SetInt(key, c.Stored);
            const std::vector<std::string> before = SkinNames();
            test.LogLines().Entries.clear();
            // Loading twice proves that the mended count is written back: the second load finds a
            // count in range, and the total stays at one warning.
            serializer->TryToLoadSkins(isDefault);
            serializer->TryToLoadSkins(isDefault);
            EXPECT_EQ(Store().GetInt(key), c.Mended) << what;
            EXPECT_EQ(test.LogLines().Count(Engine::LogLevel::Warning), c.Warned ? 1u : 0u) << what;
            if (c.Warned) {
                EXPECT_TRUE(test.LogLines().Contains(Engine::LogLevel::Warning, "'" + key + "'")) << what;
                EXPECT_TRUE(test.LogLines().Contains(Engine::LogLevel::Warning, "0.." + std::to_string(bound))) << what;
            }
            if (c.Mended == 0) {
                EXPECT_EQ(SkinNames(), before) << what << ": a set not stored loads nothing";
            } else {
                EXPECT_EQ(SkinNames(), (std::vector<std::string>{"Skin 0", "Skin 1", "Skin 2"})) << what;
                EXPECT_FLOAT_EQ(manager->Skins()[2]->GetColor(SKY).b, 0.7f) << what;
            }
            // A load has renamed the skins, so the originals return for the next row; otherwise
            // the names could not show whether that row loaded anything.
            manager->EditSkins() = {MakeSkin("Dawn", {1, 0, 0, 1}, {0, 0, 0, 1}),
                                    MakeSkin("Noon", {0, 1, 0, 1}, {1, 1, 1, 1}),
                                    MakeSkin("Dusk", {0.3f, 0, 0.7f, 1}, {0, 0, 0, 1})};
        }
    }
}

// The bound holds only while no stored skin is smaller than the least one it assumes.
TEST_F(SkinsSerializeManagerTest, NoStoredSkinIsSmallerThanTheBoundAssumes) {
    // The smallest skin there can be: no colours, gradients or sprites.
    std::unique_ptr<Skin> bare = Skin::Create();
    bare->Colors.clear();
    bare->Gradients.clear();
    bare->Sprites.clear();
    serializer->SaveSkin(0, *bare, false);
    // The key, its quotes and the colon count towards the size as well, 9 characters for "Skin 0";
    // a one-digit position gives the shortest key.
    const std::string entry = "\"" + SkinsSerializeManager::GetSkinKey(0, false) + "\":" + Store().GetString("Skin 0");
    EXPECT_GE(entry.size(), static_cast<std::size_t>(SkinsSerializeManager::MIN_STORED_SKIN_BYTES)) << entry;
}

TEST_F(SkinsSerializeManagerTest, SpritesComeBackAsTheSameLoadedSprite) {
    Testing::TemporaryFolder folder;
    folder.Write("textures/Icon.png", Testing::PngSamples::GOOD);
    Engine::ContentLibrary content(World(), folder.Path());
    const Engine::Ref<Engine::Sprite> icon = content.LoadSprite("textures/Icon.png");
    manager->Skins()[0]->SetSprite(ICON, icon);
    serializer->SaveCurrentSkins();
    // A sprite is stored as its content path, and loading resolves that path to the sprite already
    // loaded rather than to a second copy.
    EXPECT_EQ(nlohmann::json::parse(Store().GetString("Skin 0"))["Sprites"][0]["Sprite"], "textures/Icon.png");
    serializer->TryToLoadCustomSkins();
    EXPECT_EQ(manager->Skins()[0]->GetSprite(ICON), icon);
    EXPECT_FALSE(manager->Skins()[1]->GetSprite(ICON));
}

}  // namespace
