/*
 * Starts the game's own program once for each planned run and condenses what the processes print
 * into one row per level. Play expands the options into a list of runs, makes a process job of
 * each, and reads back the summary line that each leaves in its output file. Runs, jobs and
 * outcomes share one index, which is how a result finds its level and player. The finished rows
 * feed the table and the chart, both written only after every run has given a usable result.
 * GoalMisses works on the same rows separately and touches no files.
 */
#include "app/DifficultyReport.h"

#include "app/ProcessPool.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <regex>
#include <sstream>
#include <stdexcept>

namespace {

enum class Player { Novice, Expert, Idle };

// One process to start. The list of these is built level by level, and its order is what later
// ties an outcome to its run.
struct Run {
    int Level = 0;
    Player Who = Player::Novice;
    // Counts from 1 for the novice; the other two players leave it at 0 and get no --seed
    // argument.
    int Seed = 0;
};

// A file that cannot be opened reads as empty text, which ParseSummary turns into no summary, so
// Play reports that run as failed.
std::string ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

const char* Mode(Player who) {
    switch (who) {
        case Player::Novice: return "--autoplay=novice";
        case Player::Expert: return "--autoplay";
        case Player::Idle: return "--autoplay=idle";
    }
    return "";
}

// Names the run's scratch folder as well as the run in an error message, so it must differ for
// each run: two runs with one name would share a data folder and overwrite each other's output.
// Level 3 with seed 7 gives "novice-3-7".
std::string RunName(const Run& run) {
    switch (run.Who) {
        case Player::Novice: return fmt::format("novice-{}-{}", run.Level, run.Seed);
        case Player::Expert: return fmt::format("expert-{}", run.Level);
        case Player::Idle: return fmt::format("idle-{}", run.Level);
    }
    return "";
}

// Takes a copy because it sorts. An even count averages the two middle values: 4, 1, 3, 2 sorts to
// 1, 2, 3, 4 and gives 2.5. No values give 0.
double Median(std::vector<double> values) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

// A scratch folder for the runs' data folders and output, gone when the report is written.
class ScratchFolder {
public:
    explicit ScratchFolder(const std::filesystem::path& inside) : path(inside / ".runs") {
        // Clears what an interrupted report may have left, so no run starts from settings stored
        // by an earlier one.
        std::filesystem::remove_all(path);
        std::filesystem::create_directories(path);
    }
    ~ScratchFolder() {
        // The error code overload keeps a failed removal from throwing out of the destructor,
        // which would end the program.
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
    const std::filesystem::path& Path() const { return path; }

private:
    std::filesystem::path path;
};

void WriteFile(const std::filesystem::path& file, const std::string& text) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << text;
    // Closed before the check, because buffered text may fail to reach the disk only when it is
    // flushed.
    out.close();
    if (!out) throw std::runtime_error("cannot write " + file.string());
}

}  // namespace

// Reads the line GameSession::Finish composes for a scene with levels, so a change to the wording
// there has to be matched here. From "level 2, won 1, lost 0, ..., simulated 17.60 s" it takes 1
// and 17.60. The summary of a scene without levels starts with "frames" and does not match.
std::optional<DifficultyReport::RunSummary> DifficultyReport::ParseSummary(const std::string& text) {
    static const std::regex SUMMARY(R"(^level \d+, won (\d+), lost \d+, .*simulated ([0-9.]+) s)");
    std::smatch match;
    if (!std::regex_search(text, match, SUMMARY)) return std::nullopt;
    RunSummary summary;
    // Any win count other than "0" is a win.
    summary.Won = match[1].str() != "0";
    summary.Seconds = std::stod(match[2].str());
    return summary;
}

// The scratch folder lives until this method returns or throws. An error message therefore has to
// copy the run's error output while it is being built, since the unwinding removes the file.
std::vector<DifficultyReport::LevelRow> DifficultyReport::Play(const Options& options) {
    std::filesystem::create_directories(options.Folder);
    const ScratchFolder scratch(options.Folder);
    // With 2 levels and 3 runs this holds 10 entries: 0 to 2 are the novice on level 1, 3 the
    // autopilot, 4 the idle player, and 5 to 9 the same for level 2.
    std::vector<Run> runs;
    for (int level = 1; level <= options.Levels; ++level) {
        for (int seed = 1; seed <= options.Runs; ++seed) runs.push_back({level, Player::Novice, seed});
        runs.push_back({level, Player::Expert, 0});
        runs.push_back({level, Player::Idle, 0});
    }
    std::vector<ProcessPool::Job> jobs;
    for (const Run& run : runs) {
        const std::filesystem::path folder = scratch.Path() / RunName(run);
        // Creates the run's folder along with its data folder, so the output and error files have
        // a place beside the data.
        std::filesystem::create_directories(folder / "data");
        ProcessPool::Job job{{"--headless", Mode(run.Who), "--levels", "1", "--level", std::to_string(run.Level),
                              "--data-dir", (folder / "data").string()},
                             folder / "out.txt",
                             folder / "err.txt"};
        if (run.Who == Player::Novice) job.Arguments.insert(job.Arguments.end(), {"--seed", std::to_string(run.Seed)});
        if (options.ContentFolder)
            job.Arguments.insert(job.Arguments.end(), {"--content", options.ContentFolder->string()});
        jobs.push_back(std::move(job));
    }
    // The jobs are passed on but kept, as their output paths are needed again below.
    const std::vector<ProcessPool::Outcome> outcomes = ProcessPool::RunAll(options.Program, jobs, options.Parallel);

    std::vector<LevelRow> rows(options.Levels);
    std::vector<std::vector<double>> seconds(options.Levels);
    for (std::size_t i = 0; i < runs.size(); ++i) {
        const Run& run = runs[i];
        // A run that reached its frame cap (exit 1 with its summary) is a level not won.
        const std::optional<RunSummary> summary = ParseSummary(ReadFile(jobs[i].OutFile));
        const bool gaveUp = outcomes[i].ExitCode == 1 && summary;
        // An empty exit code also differs from 0, so a run ended by a signal counts as failed even
        // if it had already printed its summary.
        if (!summary || (outcomes[i].ExitCode != 0 && !gaveUp))
            throw std::runtime_error(fmt::format("the run {} of level {} failed ({}): {}", RunName(run), run.Level,
                                                 outcomes[i].Signal
                                                     ? fmt::format("signal {}", *outcomes[i].Signal)
                                                     : fmt::format("exit code {}", outcomes[i].ExitCode.value_or(-1)),
                                                 ReadFile(jobs[i].ErrFile)));
        const bool won = summary->Won && !gaveUp;
        // Levels count from 1, rows from 0.
        LevelRow& row = rows[run.Level - 1];
        row.Level = run.Level;
        switch (run.Who) {
            case Player::Novice:
                ++row.Runs;
                row.NoviceWon += won;
                // Lost runs count towards the median length too.
                seconds[run.Level - 1].push_back(summary->Seconds);
                break;
            case Player::Expert: row.ExpertWon = won; break;
            case Player::Idle: row.IdleWon = won; break;
        }
    }
    for (int level = 0; level < options.Levels; ++level) rows[level].MedianSeconds = Median(seconds[level]);

    WriteFile(options.Folder / "difficulty.csv", Csv(rows));
    WriteFile(options.Folder / "difficulty.svg", Svg(rows));
    return rows;
}

// Flags are written as 1 or 0 and the seconds with two decimals: a row may read
// "3,10,9,1,0,17.60".
std::string DifficultyReport::Csv(const std::vector<LevelRow>& rows) {
    std::string text = "level,runs,novice_won,expert_won,idle_won,median_seconds\n";
    for (const LevelRow& row : rows)
        text += fmt::format("{},{},{},{},{},{:.2f}\n", row.Level, row.Runs, row.NoviceWon, row.ExpertWon ? 1 : 0,
                            row.IdleWon ? 1 : 0, row.MedianSeconds);
    return text;
}

// The checks are independent, so one level can give several lines: level 3 at 60 % after level 2
// at 90 % is both under the first levels' minimum and too steep a drop.
std::vector<std::string> DifficultyReport::GoalMisses(const std::vector<LevelRow>& rows) {
    std::vector<std::string> misses;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const LevelRow& row = rows[i];
        const double rate = NoviceRate(row);
        if (!row.ExpertWon) misses.push_back(fmt::format("level {}: the autopilot loses it", row.Level));
        if (row.IdleWon) misses.push_back(fmt::format("level {}: the idle player wins it", row.Level));
        if (row.Level <= FIRST_LEVELS && rate < FIRST_LEVELS_MIN)
            misses.push_back(fmt::format("level {}: the novice wins {:.0f} %, under the {:.0f} % of the first levels",
                                         row.Level, rate, FIRST_LEVELS_MIN));
        // Compares with the row before, so the rows must be in level order. A drop of exactly 25
        // points passes, and a rise is not reported.
        if (i > 0 && NoviceRate(rows[i - 1]) - rate > MAX_DROP)
            misses.push_back(
                fmt::format("level {}: the novice wins {:.0f} %, more than {:.0f} points below level {} ({:.0f} %)",
                            row.Level, rate, MAX_DROP, rows[i - 1].Level, NoviceRate(rows[i - 1])));
        // Both bounds are allowed values: with 10 runs, 4 to 7 wins pass.
        if (row.Level >= LATE_FROM_LEVEL && (rate < LATE_MIN || rate > LATE_MAX))
            misses.push_back(
                fmt::format("level {}: the novice wins {:.0f} %, outside {:.0f}..{:.0f} % from level {} on", row.Level,
                            rate, LATE_MIN, LATE_MAX, LATE_FROM_LEVEL));
    }
    return misses;
}

// Win rates on the left axis (0..100 %), the novice's median length on the right one.
std::string DifficultyReport::Svg(const std::vector<LevelRow>& rows) {
    constexpr double WIDTH = 800, HEIGHT = 420, LEFT = 60, RIGHT = 60, TOP = 56, BOTTOM = 40;
    // The plot area is 680 by 324 units, from 60 to 740 across and from 56 to 380 down.
    const double plotWidth = WIDTH - LEFT - RIGHT, plotHeight = HEIGHT - TOP - BOTTOM;
    double longest = 20;
    for (const LevelRow& row : rows) longest = std::max(longest, row.MedianSeconds);
    // A longest median of 47.3 s gives a top of 60 s, with marks at 15, 30 and 45.
    const double secondsTop = std::ceil(longest / 20) * 20;  // quarters in whole seconds
    // At least 1, so that an empty report does not divide by zero.
    const std::size_t count = std::max<std::size_t>(rows.size(), 1);
    // The middle of the level's slot: with 4 levels each slot is 170 wide and the first centre
    // lies at 145.
    const auto x = [&](std::size_t i) { return LEFT + plotWidth * (i + 0.5) / count; };
    // SVG's y grows downwards, hence the 1 minus: 100 % lands at 56, 50 % at 218 and 0 % at 380.
    const auto yRate = [&](double percent) { return TOP + plotHeight * (1 - percent / 100); };
    const auto ySeconds = [&](double s) { return TOP + plotHeight * (1 - s / secondsTop); };

    std::string svg = fmt::format(
        "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"{0}\" height=\"{1}\" viewBox=\"0 0 {0} {1}\" "
        "font-family=\"sans-serif\" font-size=\"12\">\n<rect width=\"{0}\" height=\"{1}\" fill=\"white\"/>\n"
        "<text x=\"{2}\" y=\"22\" font-size=\"15\" text-anchor=\"middle\">Levels won per player, and the level's "
        "length</text>\n",
        WIDTH, HEIGHT, WIDTH / 2);
    // Bars fill 60 % of a slot. They are drawn first because SVG paints in document order, which
    // keeps the grid and the win lines on top.
    const double barWidth = plotWidth / count * 0.6;
    for (std::size_t i = 0; i < rows.size(); ++i)
        svg += fmt::format("<rect x=\"{:.1f}\" y=\"{:.1f}\" width=\"{:.1f}\" height=\"{:.1f}\" fill=\"#d9d9d9\"/>\n",
                           x(i) - barWidth / 2, ySeconds(rows[i].MedianSeconds), barWidth,
                           TOP + plotHeight - ySeconds(rows[i].MedianSeconds));
    // One grid line serves both axes: with a top of 60 s, the line for 25 % also reads 15 s.
    for (int percent = 0; percent <= 100; percent += 25)
        svg += fmt::format(
            "<line x1=\"{0}\" x2=\"{1}\" y1=\"{2:.1f}\" y2=\"{2:.1f}\" stroke=\"#eee\"/>"
            "<text x=\"{3}\" y=\"{4:.1f}\" text-anchor=\"end\">{5} %</text>"
            "<text x=\"{6}\" y=\"{4:.1f}\">{7:.0f} s</text>\n",
            LEFT, LEFT + plotWidth, yRate(percent), LEFT - 6, yRate(percent) + 4, percent, LEFT + plotWidth + 6,
            secondsTop * percent / 100);
    // Up to 15 levels are all labelled; beyond that level 1 and every fifth, so the numbers do not
    // run together.
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (rows.size() <= 15 || rows[i].Level % 5 == 0 || rows[i].Level == 1)
            svg += fmt::format("<text x=\"{:.1f}\" y=\"{:.1f}\" text-anchor=\"middle\">{}</text>\n", x(i),
                               TOP + plotHeight + 16, rows[i].Level);
    svg += fmt::format("<text x=\"{:.1f}\" y=\"{:.1f}\" text-anchor=\"middle\">level</text>\n", LEFT + plotWidth / 2,
                       HEIGHT - 6);
    svg += fmt::format(
        "<line x1=\"{0}\" x2=\"{0}\" y1=\"{1}\" y2=\"{2}\" stroke=\"black\"/>"
        "<line x1=\"{3}\" x2=\"{3}\" y1=\"{1}\" y2=\"{2}\" stroke=\"black\"/>"
        "<line x1=\"{0}\" x2=\"{3}\" y1=\"{2}\" y2=\"{2}\" stroke=\"black\"/>\n",
        LEFT, TOP, TOP + plotHeight, LEFT + plotWidth);

    struct Series {
        const char* Name;
        const char* Colour;
        // A plain function pointer is enough, as the lambdas below capture nothing.
        double (*Rate)(const LevelRow&);
    };
    const Series series[] = {
        {"novice", "#1f77b4", [](const LevelRow& row) { return NoviceRate(row); }},
        {"autopilot", "#2ca02c", [](const LevelRow& row) { return row.ExpertWon ? 100.0 : 0.0; }},
        {"idle", "#d62728", [](const LevelRow& row) { return row.IdleWon ? 100.0 : 0.0; }},
    };
    // Moves 120 to the right after each series: the three lines start at 70, 190 and 310, the
    // bars' entry at 430.
    double legendX = LEFT + 10;
    for (const Series& line : series) {
        std::string points;
        for (std::size_t i = 0; i < rows.size(); ++i)
            points += fmt::format("{:.1f},{:.1f} ", x(i), yRate(line.Rate(rows[i])));
        svg += fmt::format("<polyline fill=\"none\" stroke=\"{}\" stroke-width=\"2\" points=\"{}\"/>\n", line.Colour,
                           points);
        svg += fmt::format(
            "<rect x=\"{:.1f}\" y=\"{}\" width=\"14\" height=\"4\" fill=\"{}\"/><text x=\"{:.1f}\" "
            "y=\"{}\">{} won</text>\n",
            legendX, 38, line.Colour, legendX + 18, 43, line.Name);
        legendX += 120;
    }
    svg += fmt::format(
        "<rect x=\"{:.1f}\" y=\"{}\" width=\"14\" height=\"8\" fill=\"#d9d9d9\"/><text x=\"{:.1f}\" "
        "y=\"{}\">novice's median seconds (right axis)</text>\n</svg>\n",
        legendX, 36, legendX + 18, 43);
    return svg;
}
