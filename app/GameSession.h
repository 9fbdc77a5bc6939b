#pragma once

#include "app/AutoplayMode.h"
#include "app/LevelTally.h"
#include "app/LoggedErrorCounter.h"
#include "app/PointerLog.h"
#include "engine/input/InputService.h"
#include "engine/input/PointerSource.h"

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Engine {
class ContentLibrary;
class ScriptedPointerSource;
class World;
}  // namespace Engine

class Autopilot;
class RecordingPointerSource;
class SkinReloadHandler;

// One run of the game, whatever shows it: the world with the project, the platform systems and
// the scene, the finger that plays (a replay, the autopilot, or the person's own source, any of
// them recorded when asked), the tally of levels, and at the end the quit, the check that the
// stored settings were saved and the summary. The caller runs the frames between BeforeFrame and
// World().Step until Done.
class GameSession {
public:
    // The density of the screen the scripted finger (autopilot, recording without a player) and a
    // replay pretend to have, and the one a window falls back to: the baseline phone density, at
    // which the project's window of 540 x 960 pixels is a screen of 3.4 x 6 inches.
    static constexpr float SCREEN_DPI = Engine::InputService::FALLBACK_DPI;
    static constexpr const char* DEFAULT_SCENE = "archery";
    // Of the window, and of the hidden one a headless screenshot draws in.
    static constexpr const char* TITLE = "Archery Runner";
    // The time of every frame of a headless run, and of a recorded one in a window, so that a
    // replay (always headless) steps the same frames.
    static constexpr float FRAME_TIME = 1.0f / 60.0f;

    struct Options {
        // None: no limit (a window runs until it is closed).
        std::optional<std::int64_t> Frames;
        // Stop once this many levels are completed; Frames is then the most to run.
        std::optional<std::int64_t> Levels;
        // Start here instead of at the stored level, without storing it.
        std::optional<int> Level;
        AutoplayMode Autoplay = AutoplayMode::Off;
        // Draws the novice's hand (AutoplayMode::Novice).
        std::uint32_t Seed = 1;
        std::optional<std::filesystem::path> RecordFile;
        std::optional<std::filesystem::path> ReplayFile;
        // None: settings stay in memory only.
        std::optional<std::filesystem::path> DataFolder;
        // A scene name ("archery") or a path inside the content folder.
        std::string Scene = DEFAULT_SCENE;
        std::filesystem::path ContentFolder;
        // Sound on the audio device (SDL_AUDIODRIVER picks the driver); else the silent null backend.
        bool AudioDevice = false;
        // Reload changed content files while the run goes on (Engine::ContentWatcher).
        bool Watch = false;
    };

    struct Result {
        // "level 2, won 1, lost 0, score 0, best score 0, frames 600, simulated 10.00 s, wall 0.12 s, ads 0";
        // from the frames on for a scene without levels.
        std::string Summary;
        // StateHash::Text of the final state.
        std::string StateHash;
        std::int64_t LevelsCompleted = 0;
        // False when the run was asked for levels and ended before they were done.
        bool ReachedLevels = true;
    };

    // What shows the run (a window, an offscreen surface): called once the platform systems are
    // installed, before the input is set up and the scene loads, it adds what it needs to the
    // world (a render backend) and, when told that the person plays (neither a replay nor the
    // autopilot does), returns the pointer source of the person in front of it, else none.
    using Display = std::function<std::unique_ptr<Engine::PointerSource>(Engine::World&, bool personPlays)>;

    // Sets the world up and loads the scene. Throws std::runtime_error when the run cannot be
    // made (a bad scene, a recording that cannot be read or written, no display).
    explicit GameSession(Options options, const Display& display = {});
    ~GameSession();
    GameSession(const GameSession&) = delete;
    GameSession& operator=(const GameSession&) = delete;

    Engine::World& World() { return *world; }
    // The frame limit or the levels asked for are reached.
    bool Done() const;
    // The sound goes to a device, not to the silent backend.
    bool PlaysSound() const { return playsSound; }
    // Lets the autopilot decide what the finger does in the coming frame.
    void BeforeFrame();

    // Quits the world as a player would (so the stored settings are saved) and sums the run up.
    // Throws std::runtime_error when errors were logged during the run or the settings could not
    // be saved to a data folder it uses.
    Result Finish();

private:
    std::string ScenePath() const;
    void LoadScene();
    std::unique_ptr<Engine::PointerSource> MakeSource(std::vector<PointerLog::Entry> replay,
                                                      std::unique_ptr<Engine::PointerSource> person);
    bool LevelsDone() const;

    Options options;
    std::chrono::steady_clock::time_point wallStart;
    LoggedErrorCounter errors;  // outlives the world, whose teardown may still log
    // Before the world, whose content watcher calls it until the world is gone.
    std::unique_ptr<SkinReloadHandler> skinReload;
    std::unique_ptr<Engine::World> world;
    std::unique_ptr<Engine::ContentLibrary> content;
    Engine::ScriptedPointerSource* script = nullptr;
    RecordingPointerSource* recording = nullptr;
    std::unique_ptr<LevelTally> tally;  // none in a scene without a level manager
    std::unique_ptr<Autopilot> autopilot;
    bool playsSound = false;
};
