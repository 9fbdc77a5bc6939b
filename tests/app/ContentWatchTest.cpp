/*
 * Changes content files on disk under a running GameSession and checks what the game picks up,
 * when, and what it logs. Each fixture builds a content folder of its own, starts a watching
 * session on it and captures the log; a test then writes a file, steps the world far enough for
 * the change to be noticed, and looks at the scene. Level templates take effect only when a level
 * is next generated, so those tests replay the level first, while skins must show without that. A
 * version that fails to load must leave the one before it in use.
 */
#include "app/GameSession.h"

#include "engine/core/CaptureLogSink.h"
#include "engine/core/Log.h"
#include "engine/core/LogLevel.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "game/gameplay/MovePlayerBehaviour.h"
#include "game/level/LevelInfo.h"
#include "game/level/LevelManager.h"
#include "game/skins/SkinsManager.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

// The game run with --watch over a copy of its content, whose first level's template is edited
// while the game runs.
namespace {

namespace fs = std::filesystem;

// Relative to the content folder, with forward slashes, because the same text is expected in the
// log messages.
constexpr const char* LEVEL_1 = "templates/Level1.json";

// Runs the real game content from a private copy, so edits never touch the source folder and each
// test starts from unedited files.
class ContentWatchTest : public ::testing::Test {
protected:
    // The order matters: the files must be in place before the session starts on them, and the
    // sink is attached before the first frame so that the log counts include it. Messages logged
    // while the session is being constructed are not captured.
    ContentWatchTest() {
        fs::copy(ARCHERY_CONTENT_DIR, content.Path(), fs::copy_options::recursive);
        original = Read(LEVEL_1);
        GameSession::Options options;
        options.Level = 1;
        options.ContentFolder = content.Path();
        options.Watch = true;
        session.emplace(std::move(options));
        session->World().Log().AddSink(logLines);
        Frames(1);
    }
    // The sink is detached while the world still exists, and the session ends before the sink and
    // the content folder are destroyed.
    ~ContentWatchTest() override {
        session->World().Log().RemoveSink(logLines);
        session.reset();
    }

    // Reads in binary so the bytes are kept as they are. A file that cannot be opened gives an
    // empty string, which then shows up as a failed search in Edit.
    std::string Read(const std::string& path) const {
        std::ifstream in(content.Path() / path, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }
    // Replaces the first occurrence of a text. Edits of the level template always start from the
    // original, so a second edit undoes the first; edits of other files start from what is on disk
    // and add up. A text that is not found fails the test but returns only from here, leaving the
    // file unwritten.
    void Edit(const std::string& from, const std::string& to, const std::string& path = LEVEL_1) const {
        std::string text = path == LEVEL_1 ? original : Read(path);
        const std::size_t at = text.find(from);
        ASSERT_NE(at, std::string::npos) << from;
        text.replace(at, from.size(), to);
        // The temporary stream is flushed and closed at the end of this statement, so the whole
        // file is on disk before the next frame.
        std::ofstream(content.Path() / path, std::ios::binary | std::ios::trunc) << text;
    }
    // Advances game time by fixed steps without waiting for real time. Sixty frames make a second,
    // so the 70 frames used after an edit are a little more than that.
    void Frames(int count) {
        for (int i = 0; i < count; ++i) session->World().Step(GameSession::FRAME_TIME);
    }
    // The generated level object's root.
    Engine::SceneObject& Level() {
        // Searches anew on each call, because Replay generates the level again and a reference
        // from before it may be out of date.
        for (Engine::Scene* scene : session->World().LoadedScenes())
            for (Engine::SceneObject* root : scene->Roots())
                if (root->GetComponent<LevelInfo>()) return *root;
        throw std::runtime_error("no level object");
    }
    // Loses the level and completes it, so the same level is generated again.
    void Replay() {
        const Engine::Ref<LevelManager> manager = LevelManager::Instance();
        manager->StartLevel();
        Frames(1);
        manager->LoseLevel();
        manager->CompleteLevel();
        // The callers inspect the new level right after this frame, so it has to be generated by
        // then.
        Frames(1);
    }

    // Plays the generated level a second: each bot runs on one runner, at the speed given.
    void ExpectTheBotsRunAt(float speed) {
        Engine::SceneObject& level = Level();
        LevelManager::Instance()->StartLevel();
        std::vector<std::pair<Engine::Transform*, float>> bots;
        for (const char* name : {"Bot Left", "Bot Right"}) {
            Engine::Transform* bot = level.GetTransform().Find(name);
            ASSERT_TRUE(bot) << name;
            std::vector<Engine::Ref<MovePlayerBehaviour>> runners;
            bot->GetSceneObject().GetComponents(runners);
            // Exactly one, since only the first runner's speed is compared below and a second one
            // would go unnoticed.
            ASSERT_EQ(runners.size(), 1u) << name;
            EXPECT_FLOAT_EQ(runners[0]->speed, speed) << name;
            bots.emplace_back(bot, bot->Position().z);
        }
        Frames(60);
        // A distance of 3 only proves that the bot really moves forward; the exact speed was
        // compared on the component.
        for (const auto& [bot, startZ] : bots) EXPECT_GT(bot->Position().z, startZ + 3) << bot->GetSceneObject().Path();
        EXPECT_EQ(logLines.Count(Engine::LogLevel::Error), 0u)
            << (logLines.Entries.empty() ? "" : logLines.Entries.back().Message);
    }

    Testing::TemporaryFolder content;
    std::string original;
    Engine::CaptureLogSink logLines;
    std::optional<GameSession> session;
};

// Ends with the comma after the object, so the marker can be put in as one more sibling and the
// JSON stays valid. The marker has nothing but a name, which is enough for Find.
constexpr const char* BEGINNING = R"({"name": "Beginning"},)";
constexpr const char* WITH_MARKER = R"({"name": "Beginning"}, {"name": "Reloaded Marker"},)";

TEST_F(ContentWatchTest, AChangedLevelTemplateAppliesAtTheNextLevelGeneration) {
    ASSERT_FALSE(Level().GetTransform().Find("Reloaded Marker"));
    Edit(BEGINNING, WITH_MARKER);
    Frames(70);
    EXPECT_TRUE(
        logLines.Contains(Engine::LogLevel::Info, "reloaded " + content.Path().filename().string() + "/" + LEVEL_1));
    EXPECT_FALSE(Level().GetTransform().Find("Reloaded Marker")) << "the level being played stays as it was made";
    Replay();
    EXPECT_TRUE(Level().GetTransform().Find("Reloaded Marker"));
    EXPECT_EQ(LevelManager::Instance()->Level(), 1);
    EXPECT_EQ(logLines.Count(Engine::LogLevel::Error), 0u);
    EXPECT_EQ(logLines.Count(Engine::LogLevel::Warning), 0u);
}

TEST_F(ContentWatchTest, ALevelTemplateThatNoLongerLoadsKeepsThePreviousVersionAndLogsTheLoadError) {
    Edit(BEGINNING, WITH_MARKER);
    Frames(70);
    // This edit starts from the original text, so the marker is no longer in the file. Finding it
    // after the replay therefore proves that the level came from the version loaded before.
    Edit(R"("components": [{"type": "LevelBehaviour"}])", R"("components": [{"type": "LevelBehaviour", "speed": 1}])");
    Frames(70);
    // One warning after 70 frames also shows that the broken file is not reported over and over.
    ASSERT_EQ(logLines.Count(Engine::LogLevel::Warning), 1u);
    const std::string& warning = logLines.Entries.back().Message;
    EXPECT_NE(warning.find("templates/Level1.json"), std::string::npos) << warning;
    EXPECT_NE(warning.find("\"speed\""), std::string::npos) << warning;
    EXPECT_NE(warning.find("the previous version stays"), std::string::npos) << warning;
    Replay();
    EXPECT_TRUE(Level().GetTransform().Find("Reloaded Marker")) << "the last version that loaded";
    EXPECT_EQ(logLines.Count(Engine::LogLevel::Error), 0u);
    EXPECT_EQ(session->Finish().LevelsCompleted, 1) << "the run ends as any other";
}

TEST_F(ContentWatchTest, ABotAndALevelChangedInOnePollMakeALevelWhoseBotsRun) {
    // No frame runs between the two edits, so the watch finds both files changed together.
    Edit(R"("speed": 8)", R"("speed": 9)", "templates/Bot.json");
    Edit(BEGINNING, WITH_MARKER);
    Frames(70);
    Replay();
    EXPECT_TRUE(Level().GetTransform().Find("Reloaded Marker"));
    ExpectTheBotsRunAt(9);
}

TEST_F(ContentWatchTest, TheContentFolderMovedAwayAndBackReloadsEveryFileAndTheGameGoesOn) {
    // A sibling path, so the rename stays on one file system and moves the whole folder in one
    // step.
    const fs::path away = content.Path().string() + ".away";
    fs::rename(content.Path(), away);
    // The game keeps running with no content folder at all. Warnings are not checked in this test,
    // only errors, in ExpectTheBotsRunAt.
    Frames(70);
    fs::rename(away, content.Path());
    Frames(70);
    const std::string folder = content.Path().filename().string();
    // None of these files was edited, and one lies in a subfolder; they stand for the rest of the
    // content.
    for (const char* file : {"templates/Bot.json", "templates/Level1.json", "templates/obstacles/LiftingGate.json"})
        EXPECT_TRUE(logLines.Contains(Engine::LogLevel::Info, "reloaded " + folder + "/" + file)) << file;
    Replay();
    ExpectTheBotsRunAt(8);
    EXPECT_EQ(LevelManager::Instance()->Level(), 1);
}

TEST_F(ContentWatchTest, AChangedSkinOfTheGameRecoloursTheSceneAtOnce) {
    Frames(100);  // past the first skin's blend
    const Engine::Ref<Engine::Camera> camera = session->World().FindObjectOfType<Engine::Camera>();
    ASSERT_TRUE(camera);
    ASSERT_NEAR(camera->BackgroundColor.r, 0.6902f, 1e-3f) << "level 1 wears the sky skin";
    // The search text spans the tag and the start of its color, so that only the red of the
    // background is changed and not another color with the same value.
    Edit(R"("name": "Background", "id": 332801758, "skinTagType": 1}, "Color": {"r": 0.6902)",
         R"("name": "Background", "id": 332801758, "skinTagType": 1}, "Color": {"r": 0.9)", "skins/Sky.json");
    Frames(70);
    // No replay comes before this check, unlike with templates: the level being played takes on
    // the new color.
    EXPECT_NEAR(camera->BackgroundColor.r, 0.9f, 1e-3f);
    EXPECT_EQ(logLines.Count(Engine::LogLevel::Warning), 0u);
    EXPECT_EQ(logLines.Count(Engine::LogLevel::Error), 0u);
}

// A scene of nothing but a skins manager with one skin, in a content folder of its own.
class SkinWatchTest : public ::testing::Test {
protected:
    // The skin is written before the session starts because the scene refers to it. A lerpTime of
    // 0 leaves no blend to wait for, and subscribing after the start keeps the first activation
    // out of the count.
    SkinWatchTest() {
        fs::copy_file(fs::path(ARCHERY_CONTENT_DIR) / "project.json", content.Path() / "project.json");
        content.Write("scenes/skins.json", R"({"objects": [{"name": "Skins", "components": [
            {"type": "SkinsManager", "skins": ["assets/Day.json"], "activeSkin": "assets/Day.json", "lerpTime": 0}]}]})");
        WriteSkin("0.5");
        GameSession::Options options;
        options.Scene = "skins";
        options.ContentFolder = content.Path();
        options.Watch = true;
        session.emplace(std::move(options));
        session->World().Log().AddSink(logLines);
        manager = SkinsManager::Instance();
        manager->OnActiveSkinChange.SubscribeLambda([this](const Engine::Ref<Skin>&) { ++changes; });
    }
    ~SkinWatchTest() override {
        session->World().Log().RemoveSink(logLines);
        session.reset();
    }
    // The argument goes into the JSON as raw text, so a test can pass a number or, with quotes, a
    // value of the wrong type.
    void WriteSkin(const std::string& red) const {
        content.Write(
            "assets/Day.json", R"({"type": "Skin", "Colors": [{"SkinTag": {"name": "Sky", "id": 1, "skinTagType": 0},
            "Color": {"r": )" + red +
                                   R"(, "g": 0, "b": 0, "a": 1}}]})");
    }
    float Red() const { return manager->ActiveSkin()->Colors.at(0).Color.r; }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) session->World().Step(GameSession::FRAME_TIME);
    }

    Testing::TemporaryFolder content;
    Engine::CaptureLogSink logLines;
    std::optional<GameSession> session;
    Engine::Ref<SkinsManager> manager;
    int changes = 0;
};

TEST_F(SkinWatchTest, AChangedSkinIsReloadedAndAppliedAgainAtOnce) {
    Frames(1);
    ASSERT_FLOAT_EQ(Red(), 0.5f);
    // Kept to compare identity later: a reload must fill the existing skin, so that references
    // held elsewhere see the new values.
    const Engine::Ref<Skin> skin = manager->ActiveSkin();
    WriteSkin("0.25");
    Frames(70);
    EXPECT_FLOAT_EQ(Red(), 0.25f);
    EXPECT_TRUE(manager->ActiveSkin() == skin) << "the same skin, holding the new values";
    EXPECT_EQ(changes, 1) << "laid over the scene again";
    EXPECT_EQ(logLines.Count(Engine::LogLevel::Warning), 0u);

    // Still valid JSON, but a string where the color needs a number, so the failure comes from
    // loading the skin and not from parsing the text.
    WriteSkin("\"red\"");
    Frames(70);
    EXPECT_FLOAT_EQ(Red(), 0.25f) << "the previous version stays";
    // A failed reload must not announce a change, so the count stays where the good reload left
    // it.
    EXPECT_EQ(changes, 1);
    ASSERT_EQ(logLines.Count(Engine::LogLevel::Warning), 1u);
    EXPECT_NE(logLines.Entries.back().Message.find("assets/Day.json"), std::string::npos)
        << logLines.Entries.back().Message;
    EXPECT_EQ(logLines.Count(Engine::LogLevel::Error), 0u);
}

}  // namespace
