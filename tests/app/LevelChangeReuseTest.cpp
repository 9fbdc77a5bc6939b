#include "InProcessGame.h"

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "game/gameplay/PlayerBehaviour.h"
#include "game/level/LevelManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <set>
#include <vector>

namespace {

using State = LevelManager::LevelStateType;

class LevelChangeReuseTest : public InProcessGame {
protected:
    // The preview of the level being played, once its start panel has been tapped (the manager
    // reads Playing until it first initialises).
    std::vector<Engine::Ref<Engine::Transform>> PreviewAt(int level) {
        Engine::World& world = session->World();
        const auto at = [&](State state) {
            const Engine::Ref<LevelManager> manager = LevelManager::Instance(world);
            return manager->Level() == level && manager->LevelState() == state;
        };
        EXPECT_TRUE(PlayUntil([&] { return at(State::NotPlaying); }, 60 * 120)) << "level " << level;
        EXPECT_TRUE(PlayUntil([&] { return at(State::Playing); })) << "level " << level;
        const Engine::Ref<PlayerBehaviour> player = world.FindObjectOfType<PlayerBehaviour>();
        if (!player) return {};
        std::vector<Engine::Ref<Engine::Transform>> preview = player->PathPoints();
        preview.push_back(player->AimMarker());
        return preview;
    }
};

// The next level's player starts while the last one's level is still there, so two sets of preview
// points and markers serve the levels in turn: the third level's are the first one's, not new ones.
TEST_F(LevelChangeReuseTest, TheThirdLevelsPlayerAimsWithTheFirstOnesPreview) {
    Start(AutoplayMode::Play, 1);
    const std::vector<Engine::Ref<Engine::Transform>> first = PreviewAt(1);
    const std::vector<Engine::Ref<Engine::Transform>> second = PreviewAt(2);
    const std::vector<Engine::Ref<Engine::Transform>> third = PreviewAt(3);
    ASSERT_EQ(first.size(), 31u) << "30 points and the marker";
    ASSERT_EQ(second.size(), first.size());
    ASSERT_EQ(third.size(), first.size());
    const auto parts = [](const std::vector<Engine::Ref<Engine::Transform>>& preview) {
        std::set<const Engine::Transform*> alive;
        for (const Engine::Ref<Engine::Transform>& part : preview) alive.insert(part.TryGet());
        return alive;
    };
    EXPECT_FALSE(parts(first).contains(nullptr)) << "a part of the first level's preview was destroyed";
    EXPECT_EQ(parts(third), parts(first));
    std::vector<const Engine::Transform*> shared;
    std::ranges::set_intersection(parts(first), parts(second), std::back_inserter(shared));
    EXPECT_TRUE(shared.empty()) << "the first level's were still out when the second started";
    session->Finish();
}

}  // namespace
