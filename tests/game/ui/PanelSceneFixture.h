#pragma once

#include "engine/content/ContentLibrary.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"
#include "game/level/LevelManager.h"
#include "game/level/ScoreManager.h"
#include "game/ui/LosePanel.h"
#include "game/ui/StartPanel.h"
#include "game/ui/WinPanel.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace GameUiTesting {

// A scene loaded from content with the level and score managers and, under one canvas, the
// start panel (open at start, its best-score text refreshed whenever it opens), the win panel
// and the lose panel with all their texts, the lose panel's completion block (Complete, holding
// its text and the Fill bar) and its showAmountComplete as the test chooses. Every opening of
// the start panel after the load is written down with the level number it saw.
class PanelSceneFixture : public ::testing::Test {
protected:
    PanelSceneFixture();
    // Hooks that fail only log; a test passes only without such errors.
    void TearDown() override;

    // Loads the scene at the stored level and best score and runs the first frame, which
    // initialises the level.
    void Load(int storedLevel = 1, int storedBestScore = 0, bool showAmountComplete = true);
    void Frames(int count) { test.Frames(count); }

    // An object below the canvas, e.g. "Lose/Complete/Fill".
    Engine::SceneObject& Object(const std::string& path) const;
    // The text of a text element below the canvas, e.g. "Win/Level".
    const std::string& TextOf(const std::string& path) const;

    LevelManager& Levels() const { return *LevelManager::Instance().Get(); }
    ScoreManager& Scores() const { return *ScoreManager::Instance().Get(); }
    StartPanel& Start() const { return *Object("Start").GetComponent<StartPanel>().Get(); }
    WinPanel& Win() const { return *Object("Win").GetComponent<WinPanel>().Get(); }
    LosePanel& Lose() const { return *Object("Lose").GetComponent<LosePanel>().Get(); }

    Testing::TemporaryFolder folder;
    Testing::TestWorld test;
    Engine::ContentLibrary library;
    Engine::SceneObject* canvas = nullptr;
    // The level number at each opening of the start panel.
    std::vector<int> startPanelOpenedAtLevel;
};

}  // namespace GameUiTesting
