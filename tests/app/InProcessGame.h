#pragma once

#include "app/AutoplayMode.h"
#include "app/GameSession.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>

// The game's own scene run in this process, as the app runs it headless, from a fresh data folder.
class InProcessGame : public ::testing::Test {
protected:
    // Starts a new run at the level, ending any earlier one without its summary.
    void Start(AutoplayMode mode, int level) {
        GameSession::Options options;
        options.Autoplay = mode;
        options.Level = level;
        options.DataFolder = data.Path();
        options.ContentFolder = ARCHERY_CONTENT_DIR;
        session.reset();
        session.emplace(std::move(options));
    }
    // Plays until the condition holds; false when it did not within the frames.
    bool PlayUntil(const std::function<bool()>& condition, int frames = 60 * 90) {
        for (int frame = 0; frame < frames; ++frame) {
            if (condition()) return true;
            session->BeforeFrame();
            session->World().Step(GameSession::FRAME_TIME);
        }
        return condition();
    }

    Testing::TemporaryFolder data;
    std::optional<GameSession> session;
};
