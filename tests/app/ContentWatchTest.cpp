#include "app/GameSession.h"

#include "engine/core/CaptureLogSink.h"
#include "engine/core/Log.h"
#include "engine/core/LogLevel.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "game/level/LevelInfo.h"
#include "game/level/LevelManager.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

// The game run with --watch over a copy of its content, whose first level's template is edited
// while the game runs.
namespace {

namespace fs = std::filesystem;

constexpr const char* LEVEL_1 = "templates/Level1.json";

class ContentWatchTest : public ::testing::Test {
protected:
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
    ~ContentWatchTest() override {
        session->World().Log().RemoveSink(logLines);
        session.reset();
    }

    std::string Read(const std::string& path) const {
        std::ifstream in(content.Path() / path, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }
    void Edit(const std::string& from, const std::string& to) const {
        std::string text = original;
        const std::size_t at = text.find(from);
        ASSERT_NE(at, std::string::npos) << from;
        text.replace(at, from.size(), to);
        std::ofstream(content.Path() / LEVEL_1, std::ios::binary | std::ios::trunc) << text;
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) session->World().Step(GameSession::FRAME_TIME);
    }
    // The generated level object's root.
    Engine::SceneObject& Level() {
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
        Frames(1);
    }

    Testing::TemporaryFolder content;
    std::string original;
    Engine::CaptureLogSink logLines;
    std::optional<GameSession> session;
};

constexpr const char* BEGINNING = R"({"name": "Beginning"},)";
constexpr const char* WITH_MARKER = R"({"name": "Beginning"}, {"name": "Reloaded Marker"},)";

TEST_F(ContentWatchTest, AChangedLevelTemplateAppliesAtTheNextLevelGeneration) {
    ASSERT_FALSE(Level().GetTransform().Find("Reloaded Marker"));
    Edit(BEGINNING, WITH_MARKER);
    Frames(70);
    EXPECT_TRUE(logLines.Contains(Engine::LogLevel::Info, "reloaded " + content.Path().filename().string() + "/" + LEVEL_1));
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
    Edit(R"("components": [{"type": "LevelBehaviour"}])", R"("components": [{"type": "LevelBehaviour", "speed": 1}])");
    Frames(70);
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

}  // namespace
