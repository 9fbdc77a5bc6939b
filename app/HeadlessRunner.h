#pragma once

#include "app/AutoplayMode.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace Engine {
class ContentLibrary;
}

// Runs the game without a window at 1/60 s a frame until its frame limit or, when asked, until a
// number of levels is completed; quits it as a player would (so the stored settings are saved)
// and sums the run up in one line.
class HeadlessRunner {
public:
    static constexpr float FRAME_TIME = 1.0f / 60.0f;
    // The density of the screen a headless run pretends to have: the baseline phone density, at
    // which the project's window of 540 x 960 pixels is a screen of 3.4 x 6 inches.
    static constexpr float SCREEN_DPI = 160.0f;

    struct Options {
        std::int64_t Frames = 0;
        // Stop once this many levels are completed; Frames is then the most to run.
        std::optional<std::int64_t> Levels;
        // Start here instead of at the stored level, without storing it.
        std::optional<int> Level;
        AutoplayMode Autoplay = AutoplayMode::Off;
        std::optional<std::filesystem::path> RecordFile;
        std::optional<std::filesystem::path> ReplayFile;
        // None: settings stay in memory only.
        std::optional<std::filesystem::path> DataFolder;
        // A scene name ("archery") or a path inside the content folder.
        std::string Scene = DEFAULT_SCENE;
        std::filesystem::path ContentFolder;
    };

    struct Result {
        // "level 2, won 1, lost 0, score 0, best score 0, frames 600, simulated 10.00 s, wall 0.12 s"
        std::string Summary;
        // StateHash::Text of the final state.
        std::string StateHash;
        std::int64_t LevelsCompleted = 0;
        // False when the run was asked for levels and reached its frame limit first.
        bool ReachedLevels = true;
    };

    static constexpr const char* DEFAULT_SCENE = "archery";

    explicit HeadlessRunner(Options options);

    // Throws std::runtime_error when the run cannot be made (a bad scene, a recording that cannot
    // be read or written), when errors were logged during it, or when its settings could not be
    // saved to a data folder it uses.
    Result Run();

private:
    void LoadScene(Engine::ContentLibrary& content) const;
    std::string ScenePath() const;

    Options options;
};
