/*
 * Turns the command line into one of four outcomes: the help text, a difficulty report, a headless
 * run or a run in a window. Parsing comes first, then the choices that need no game session, then
 * the options are filled in and moved into a runner. Both kinds of run pass their result to the
 * same report function, which prints it and picks the exit status. Failures thrown by the
 * difficulty report or a run become a message on standard error and a non-zero status.
 */
#include "app/CommandLine.h"
#include "app/DifficultyReport.h"
#include "app/HeadlessRunner.h"
#include "app/ProcessPool.h"
#include "app/WindowRunner.h"

#include "engine/core/StoredSettings.h"

#include <cstdlib>
#include <exception>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

namespace {
// Distinct from a failed run, so a script can tell a mistyped option from a game that did not
// finish.
constexpr int EXIT_BAD_ARGUMENTS = 2;
constexpr int EXIT_RUN_FAILED = 1;
// The report was written, and the curve misses its goal.
constexpr int EXIT_GOAL_MISSED = 3;

// Prints the table on standard output and the rest on standard error, so the table can be piped on
// its own. DifficultyReport and Levels are dereferenced unchecked: main tests the first before
// calling, and parsing has to ensure the second.
int ReportDifficulty(const std::string& program, const CommandLine& commandLine) {
    DifficultyReport::Options options;
    // Resolves to the running binary itself, however it was started; argv[0] may be a bare name
    // found through PATH.
    options.Program = std::filesystem::read_symlink("/proc/self/exe");
    options.Folder = *commandLine.DifficultyReport;
    options.ContentFolder = commandLine.ContentDir;
    options.Levels = static_cast<int>(*commandLine.Levels);
    options.Runs = commandLine.Runs.value_or(CommandLine::DEFAULT_RUNS);
    options.Parallel = ProcessPool::UsableCores();
    const std::vector<DifficultyReport::LevelRow> rows = DifficultyReport::Play(options);
    std::cout << DifficultyReport::Csv(rows);
    const std::vector<std::string> misses = DifficultyReport::GoalMisses(rows);
    for (const std::string& miss : misses) std::cerr << program << ": goal missed: " << miss << "\n";
    std::cerr << program << ": wrote " << (options.Folder / "difficulty.csv").string() << " and difficulty.svg ("
              << options.Parallel << " at once); the curve " << (misses.empty() ? "meets" : "misses") << " its goal\n";
    return misses.empty() ? 0 : EXIT_GOAL_MISSED;
}
}  // namespace

int main(int argc, char** argv) {
    const std::string program = argc > 0 ? std::filesystem::path(argv[0]).filename().string() : "archery-runner";
    CommandLine commandLine;
    try {
        // With argc at 0 both ends are argv itself, which gives an empty list; otherwise the
        // program name is skipped.
        commandLine = CommandLine::Parse(std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + argc));
    } catch (const CommandLine::Error& error) {
        std::cerr << program << ": " << error.what() << "\nTry '" << program << " --help'.\n";
        return EXIT_BAD_ARGUMENTS;
    }
    if (commandLine.Help) {
        std::cout << CommandLine::Usage(program);
        return 0;
    }

    if (commandLine.DifficultyReport) {
        try {
            return ReportDifficulty(program, commandLine);
        } catch (const std::exception& error) {
            std::cerr << program << ": " << error.what() << "\n";
            return EXIT_RUN_FAILED;
        }
    }

    RunOptions options;
    // A reference into options, so the assignments below fill the object that is later moved into
    // the runner.
    GameSession::Options& session = options.Session;
    session.Frames = commandLine.FrameLimit();
    session.Levels = commandLine.Levels;
    session.Level = commandLine.Level;
    session.Autoplay = commandLine.Autoplay;
    session.Seed = commandLine.Seed.value_or(1);
    session.RecordFile = commandLine.RecordFile;
    session.ReplayFile = commandLine.ReplayFile;
    session.DataFolder = commandLine.DataDir ? commandLine.DataDir : Engine::StoredSettings::DefaultFolder();
    if (!session.DataFolder)
        std::cerr << program
                  << ": warning: no data folder (neither XDG_DATA_HOME nor HOME is set, and no --data-dir); "
                     "settings stay in memory only and nothing is saved this run\n";
    if (commandLine.Scene) session.Scene = *commandLine.Scene;
    session.Watch = commandLine.Watch;
    session.ContentFolder = commandLine.ContentDir.value_or(ARCHERY_CONTENT_DIR);
    // A window sounds; a headless run only when a driver is named (SDL_AUDIODRIVER=disk writes the mix to a file).
    session.AudioDevice = !commandLine.Headless || std::getenv("SDL_AUDIODRIVER") != nullptr;
    if (commandLine.Window) {
        options.Width = commandLine.Window->Width;
        options.Height = commandLine.Window->Height;
    }
    // The frame is dereferenced unchecked, so parsing must accept a file only together with a
    // frame.
    if (commandLine.ScreenshotFile) options.Shot.emplace(*commandLine.ScreenshotFile, *commandLine.ScreenshotFrame);

    // Recording and replaying both print the hash, so the two lines can be compared.
    const bool printHash = commandLine.RecordFile || commandLine.ReplayFile;
    // Copies what it needs: in the browser it runs after main has returned.
    const auto report = [program, commandLine, printHash](const GameSession::Result& result) {
        std::cout << result.Summary << "\n";
        if (printHash) std::cout << "state " << result.StateHash << "\n";
        // Past this point Levels is dereferenced, which relies on ReachedLevels being true when no
        // level count was asked for.
        if (result.ReachedLevels) return 0;
        if (commandLine.Headless)
            std::cerr << program << ": the run reached its limit of " << *commandLine.FrameLimit() << " frames after "
                      << result.LevelsCompleted << " of " << *commandLine.Levels << " levels\n";
        else
            std::cerr << program << ": the run ended after " << result.LevelsCompleted << " of " << *commandLine.Levels
                      << " levels\n";
        return EXIT_RUN_FAILED;
    };
    int status = 0;
    try {
        if (commandLine.Headless) {
            // The report function reads commandLine and not options, which is moved from here.
            status = report(HeadlessRunner(std::move(options)).Run());
        } else {
#ifdef __EMSCRIPTEN__
            // The page runs the frames once main has returned; the runner lives as long as the page,
            // and the end of the run ends the program with its status (the page shows a failure,
            // the playable ad its end card).
            (new WindowRunner(std::move(options)))->Run([report](const GameSession::Result& result) {
                std::exit(report(result));
            });
#else
            // Capturing status by reference works because here Run returns after the callback has
            // set it.
            WindowRunner(std::move(options)).Run([&](const GameSession::Result& result) { status = report(result); });
#endif
        }
    } catch (const std::exception& error) {
        std::cerr << program << ": " << error.what() << "\n";
        return EXIT_RUN_FAILED;
    }
    return status;
}
