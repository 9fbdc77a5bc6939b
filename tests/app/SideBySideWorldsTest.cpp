#include "app/GameSession.h"
#include "engine/core/Event.h"
#include "engine/core/StoredSettings.h"
#include "engine/core/World.h"
#include "engine/core/WorldOptions.h"
#include "engine/render/CameraImpulseSystem.h"
#include "game/feedback/CameraShakeBehaviour.h"
#include "game/feedback/EffectsManager.h"
#include "game/level/LevelManager.h"
#include "game/level/LevelTracker.h"
#include "game/services/AdMobAdsManager.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <ostream>
#include <regex>
#include <string>

// Two games alive in one process at once, each in its own world with its own data folder, played
// by the autopilot with their frames interleaved: each must end exactly as it ends alone, since
// whatever one world read or raised in the other would change its summary, state or stored level.
namespace {

constexpr std::int64_t LEVELS = 2;

void StoreLevel(const std::filesystem::path& folder, int level) {
    Engine::World world(Engine::WorldOptions{.DataFolder = folder});
    world.Settings().SetInt(LevelTracker::LEVEL_SETTINGS_KEY, level);
    ASSERT_TRUE(world.Settings().Save());
}

int StoredLevel(const std::filesystem::path& folder) {
    Engine::World world(Engine::WorldOptions{.DataFolder = folder});
    return world.Settings().GetInt(LevelTracker::LEVEL_SETTINGS_KEY, 0);
}

// What a run leaves that another world could disturb.
struct Outcome {
    std::string Summary;  // without the wall time, which differs between equal runs
    std::string StateHash;
    int StoredLevel = 0;
    int ShakesHeard = 0;
    int AdsShown = 0;
    bool operator==(const Outcome&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Outcome& o) {
    return out << "{" << o.Summary << "; state " << o.StateHash << "; stored level " << o.StoredLevel << "; shakes "
               << o.ShakesHeard << "; ads " << o.AdsShown << "}";
}

// The game at the level stored in its own data folder, autoplayed for LEVELS levels.
class GameRun {
public:
    explicit GameRun(int storedLevel) {
        StoreLevel(data.Path(), storedLevel);
        GameSession::Options options;
        options.Autoplay = AutoplayMode::Play;
        options.Levels = LEVELS;
        options.Frames = LEVELS * 60 * 180;  // a run that never finishes fails instead of hanging
        options.DataFolder = data.Path();
        options.ContentFolder = ARCHERY_CONTENT_DIR;
        session.emplace(std::move(options));
        shakes = EffectsManager::_cameraShake(World()).SubscribeLambda([this](CameraImpulseType) { ++shakesHeard; });
    }

    Engine::World& World() { return session->World(); }
    bool Done() const { return session->Done(); }
    void Frame() {
        session->BeforeFrame();
        session->World().Step(GameSession::FRAME_TIME);
    }
    int Level() { return LevelManager::Instance(World())->Level(); }

    Outcome Finish() {
        const int ads = AdMobAdsManager::Instance(World())->ShowedAdsCount();
        EffectsManager::_cameraShake(World()).Unsubscribe(shakes);
        const GameSession::Result result = session->Finish();
        EXPECT_TRUE(result.ReachedLevels) << result.Summary;
        session.reset();
        return {std::regex_replace(result.Summary, std::regex(R"(, wall \d+\.\d\d s)"), ""), result.StateHash,
                StoredLevel(data.Path()), shakesHeard, ads};
    }

private:
    Testing::TemporaryFolder data;
    std::optional<GameSession> session;
    Engine::Event<CameraImpulseType>::Handler shakes;
    int shakesHeard = 0;
};

Outcome PlayAlone(int storedLevel) {
    GameRun run(storedLevel);
    while (!run.Done()) run.Frame();
    return run.Finish();
}

TEST(SideBySideWorldsTest, EachPlaysItsOwnLevelsSettingsShakesAndAdsAsItWouldAlone) {
    const Outcome aloneFirst = PlayAlone(6);
    const Outcome aloneSecond = PlayAlone(11);
    ASSERT_EQ(aloneFirst.StoredLevel, 6 + LEVELS) << aloneFirst;
    ASSERT_EQ(aloneSecond.StoredLevel, 11 + LEVELS) << aloneSecond;
    ASSERT_GT(aloneFirst.ShakesHeard + aloneSecond.ShakesHeard, 0) << "the runs must shake for the test to tell";
    ASSERT_GT(aloneFirst.AdsShown + aloneSecond.AdsShown, 0) << "the runs must show ads for the test to tell";

    // The second world is constructed last, so it is the current one the whole time.
    GameRun first(6);
    GameRun second(11);
    EXPECT_EQ(first.Level(), 6);
    EXPECT_EQ(second.Level(), 11);
    while (!first.Done() || !second.Done()) {
        if (!first.Done()) first.Frame();
        if (!second.Done()) second.Frame();
    }
    EXPECT_EQ(first.Finish(), aloneFirst);
    EXPECT_EQ(second.Finish(), aloneSecond);
}

}  // namespace
