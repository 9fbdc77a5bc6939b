#pragma once

#include "app/AutoplayMode.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

// What the player asked for on the command line.
class CommandLine {
public:
    // A bad argument; the message names it.
    class Error : public std::runtime_error {
    public:
        using std::runtime_error::runtime_error;
    };

    // The largest window side accepted, in pixels: far beyond any screen, small enough that a
    // typo does not ask the driver for gigabytes.
    static constexpr int MAX_WINDOW_SIDE = 16384;
    // With --levels and no --frames, the run stops after this many frames per level asked for
    // even when the levels are not done: three minutes of play at 60 frames a second, several
    // times what a level takes, so a run that cannot finish (nobody taps, a stuck runner) ends.
    static constexpr std::int64_t FRAMES_PER_LEVEL_CAP = 3 * 60 * 60;

    // The most novice runs per level a difficulty report takes, and how many without --runs.
    static constexpr int MAX_RUNS = 1000;
    static constexpr int DEFAULT_RUNS = 10;

    // Accepts "--option value" and "--option=value"; throws Error, also when the file of --record
    // or --screenshot is there and is not a regular file.
    static CommandLine Parse(const std::vector<std::string>& arguments);
    static std::string Usage(const std::string& program);

    struct WindowSize {
        int Width = 0;
        int Height = 0;
        bool operator==(const WindowSize&) const = default;
    };

    // --frames when given; else, headless, the cap of --levels; else --at-frame when no --levels
    // asks for more (the run ends with its screenshot); else none: a window plays until closed.
    std::optional<std::int64_t> FrameLimit() const;

    bool Help = false;
    bool Headless = false;
    // --watch: reload changed content files while the game runs.
    bool Watch = false;
    std::optional<std::int64_t> Frames;
    std::optional<std::filesystem::path> DataDir;
    std::optional<std::string> Scene;
    std::optional<std::filesystem::path> ContentDir;
    // 1..LevelTracker::MAX_LEVEL.
    std::optional<int> Level;
    // 1 or more.
    std::optional<std::int64_t> Levels;
    AutoplayMode Autoplay = AutoplayMode::Off;
    // --seed N: draws the novice's hand (--autoplay=novice); 0 or more.
    std::optional<std::uint32_t> Seed;
    // --difficulty-report DIR: plays every level of --levels N (from 1) --runs K times as a
    // novice, once as the autopilot and once idle, and writes the curve into DIR.
    std::optional<std::filesystem::path> DifficultyReport;
    std::optional<int> Runs;
    std::optional<std::filesystem::path> RecordFile;
    std::optional<std::filesystem::path> ReplayFile;
    // --window WxH: the window's size, or of the offscreen screen a headless screenshot draws.
    std::optional<WindowSize> Window;
    // --screenshot FILE with --at-frame N (each needs the other): FILE is written as a PNG once
    // frame N has been drawn, N from 1.
    std::optional<std::filesystem::path> ScreenshotFile;
    std::optional<std::int64_t> ScreenshotFrame;
};
