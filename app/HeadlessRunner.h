#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace Engine {
class ContentLibrary;
class World;
}

// Runs the game without a window for a fixed number of frames at 1/60 s, quits it
// as a player would (so the stored settings are saved) and sums the run up in one line.
class HeadlessRunner {
public:
    static constexpr float FRAME_TIME = 1.0f / 60.0f;

    struct Options {
        std::int64_t Frames = 0;
        // None: settings stay in memory only.
        std::optional<std::filesystem::path> DataFolder;
        // A scene name ("archery") or a path inside the content folder.
        std::string Scene = DEFAULT_SCENE;
        std::filesystem::path ContentFolder;
    };

    static constexpr const char* DEFAULT_SCENE = "archery";

    explicit HeadlessRunner(Options options);

    // Returns the summary line: level, score, best score, frames, simulated and wall seconds.
    // Throws std::runtime_error when the run cannot be made or its settings could not be saved
    // to a data folder it uses.
    std::string Run();

private:
    // Project settings, the platform services the game expects, then the scene.
    void LoadScene(Engine::World& world, Engine::ContentLibrary& content) const;
    std::string ScenePath() const;

    Options options;
};
