#pragma once

#include "engine/content/ContentLibrary.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "game/level/LevelManager.h"
#include "game/ui/LevelProgressPanel.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <string>

namespace GameUiTesting {

// A scene loaded from content: the level manager and, under a 1080 x 1920 canvas, a progress
// strip at the top of the screen with its level texts, a previous and a next button (the
// lower-left and lower-right 100 x 100 of the strip) and all three sliders:
//   Fill  - a slider control.
//   Race  - a 600-wide Track holding the placed marks Mark0, Mark1, ...; a Finish line that the
//           scene keeps hidden; new marks are copies of templates/RaceMark.json, a hidden mark.
//   Stage - 3 stages, 0.25 s per mark fill, and four marks Stage0..Stage3 placed left to right
//           at x -300, 0, 300 and 600 but listed Stage2, Stage0, Stage3, Stage1.
// The world has a tween service; frames are a tenth of a second.
class ProgressPanelFixture : public ::testing::Test {
protected:
    static constexpr float STEP = 0.1f;

    ProgressPanelFixture();
    // Hooks that fail only log; a test passes only without such errors.
    void TearDown() override;

    // Loads the scene in one style ("Stage", "Fill" or "Race") with that many placed race marks
    // at the stored level, and runs the first frame, which sets up the level.
    void Load(const std::string& style, int placedRaceMarks = 2, int storedLevel = 1);
    void Frames(int count) { test.Frames(count, STEP); }

    // An object below the canvas, e.g. "Progress/Race/Track/Mark0".
    Engine::SceneObject& Object(const std::string& path) const;
    template <class T>
    T& Part(const std::string& path) const {
        return *Object(path).GetComponent<T>().Get();
    }
    LevelProgressPanel& Panel() const { return Part<LevelProgressPanel>("Progress"); }
    LevelManager& Manager() const { return *LevelManager::Instance().Get(); }

    Testing::TemporaryFolder folder;
    Testing::TestWorld test;
    Engine::ContentLibrary library;
    Engine::SceneObject* canvas = nullptr;
};

}  // namespace GameUiTesting
