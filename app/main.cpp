#include "app/CommandLine.h"
#include "app/HeadlessRunner.h"

#include "engine/core/StoredSettings.h"

#include <exception>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

namespace {
constexpr int EXIT_BAD_ARGUMENTS = 2;
constexpr int EXIT_RUN_FAILED = 1;
}  // namespace

int main(int argc, char** argv) {
    const std::string program = argc > 0 ? std::filesystem::path(argv[0]).filename().string() : "archery-runner";
    CommandLine commandLine;
    try {
        commandLine = CommandLine::Parse(std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + argc));
    } catch (const CommandLine::Error& error) {
        std::cerr << program << ": " << error.what() << "\nTry '" << program << " --help'.\n";
        return EXIT_BAD_ARGUMENTS;
    }
    if (commandLine.Help) {
        std::cout << CommandLine::Usage(program);
        return 0;
    }

    HeadlessRunner::Options options;
    options.Frames = commandLine.FrameLimit();
    options.Levels = commandLine.Levels;
    options.Level = commandLine.Level;
    options.Autoplay = commandLine.Autoplay;
    options.RecordFile = commandLine.RecordFile;
    options.ReplayFile = commandLine.ReplayFile;
    options.DataFolder = commandLine.DataDir ? commandLine.DataDir : Engine::StoredSettings::DefaultFolder();
    if (!options.DataFolder)
        std::cerr << program << ": warning: no data folder (neither XDG_DATA_HOME nor HOME is set, and no --data-dir); "
                                "settings stay in memory only and nothing is saved this run\n";
    if (commandLine.Scene) options.Scene = *commandLine.Scene;
    options.ContentFolder = commandLine.ContentDir.value_or(ARCHERY_CONTENT_DIR);
    if (!commandLine.Headless)
        std::cerr << program << ": windowed play is not available yet; running headless for " << *options.Frames
                  << " frames\n";

    const bool printHash = commandLine.RecordFile || commandLine.ReplayFile;
    try {
        const HeadlessRunner::Result result = HeadlessRunner(std::move(options)).Run();
        std::cout << result.Summary << "\n";
        if (printHash) std::cout << "state " << result.StateHash << "\n";
        if (!result.ReachedLevels) {
            std::cerr << program << ": the run reached its limit of " << commandLine.FrameLimit() << " frames after "
                      << result.LevelsCompleted << " of " << *commandLine.Levels << " levels\n";
            return EXIT_RUN_FAILED;
        }
    } catch (const std::exception& error) {
        std::cerr << program << ": " << error.what() << "\n";
        return EXIT_RUN_FAILED;
    }
    return 0;
}
