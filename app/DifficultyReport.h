#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

// How hard each level is for three players: the novice (AutoplayMode::Novice, once per seed
// 1..K), the autopilot and the idle player, each level played alone from a fresh data folder by
// a process of its own. Writes difficulty.csv and difficulty.svg and checks the curve the game
// aims for.
class DifficultyReport {
public:
    struct Options {
        // The game's own executable, run once per level and player.
        std::filesystem::path Program;
        std::filesystem::path Folder;
        std::optional<std::filesystem::path> ContentFolder;
        int Levels = 1;
        int Runs = 1;
        // Processes at once.
        int Parallel = 1;
    };

    struct LevelRow {
        int Level = 0;
        int Runs = 0;
        int NoviceWon = 0;
        bool ExpertWon = false;
        bool IdleWon = false;
        // Of the novice's runs, from the launch to the end of the level.
        double MedianSeconds = 0;
    };

    // The curve's bounds, in percent of the novice's runs won.
    static constexpr int FIRST_LEVELS = 3;
    static constexpr double FIRST_LEVELS_MIN = 90;
    static constexpr double MAX_DROP = 25;
    static constexpr int LATE_FROM_LEVEL = 25;
    static constexpr double LATE_MIN = 35;
    static constexpr double LATE_MAX = 70;

    // Plays every run; throws std::runtime_error when a run fails to give its summary.
    static std::vector<LevelRow> Play(const Options& options);

    static std::string Csv(const std::vector<LevelRow>& rows);
    static std::string Svg(const std::vector<LevelRow>& rows);
    // One line for each way the curve misses the goal; none when it meets it.
    static std::vector<std::string> GoalMisses(const std::vector<LevelRow>& rows);

    // The winner and the simulated seconds from a run's one-line summary ("level 2, won 1, lost
    // 0, ..., simulated 17.60 s, ..."); none when the text is no summary.
    struct RunSummary {
        bool Won = false;
        double Seconds = 0;
    };
    static std::optional<RunSummary> ParseSummary(const std::string& text);

    static double NoviceRate(const LevelRow& row) { return row.Runs > 0 ? 100.0 * row.NoviceWon / row.Runs : 0; }
};
