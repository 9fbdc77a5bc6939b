#pragma once

#include "ChildProcess.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

// Runs the built game as a separate process, as a player or a script would, with a data
// folder and a scratch folder of its own.
class ArcheryRunnerTest : public ::testing::Test {
public:
    static std::string ReadFile(const std::filesystem::path& file) {
        std::ifstream in(file, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }
    static void WriteFile(const std::filesystem::path& file, const std::string& text) {
        std::ofstream(file, std::ios::binary) << text;
    }
    // The scene's five palettes, one per level in turn.
    static std::string PaletteOf(int level) {
        static const char* const PALETTES[] = {"Sky", "Sunset", "Mint", "Night", "Desert"};
        return PALETTES[(level - 1) % 5];
    }
    // What the game logs as the level goes from `firstLevel` to `lastLevel`.
    static std::string SkinChangeLines(int firstLevel, int lastLevel) {
        std::string lines;
        for (int level = firstLevel; level <= lastLevel; ++level)
            lines += "Level " + std::to_string(level) + " shows skin " + PaletteOf(level) + "\n";
        return lines;
    }
    static std::vector<std::string> Lines(const std::string& text) {
        std::vector<std::string> lines;
        std::size_t start = 0;
        for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
            lines.push_back(text.substr(start, end - start));
        if (start < text.size()) lines.push_back(text.substr(start));
        return lines;
    }
    static std::vector<std::filesystem::path> SetAsideFiles(const std::filesystem::path& folder) {
        std::vector<std::filesystem::path> found;
        for (const auto& entry : std::filesystem::directory_iterator(folder))
            if (entry.path().filename().string().starts_with("settings.json.corrupt-")) found.push_back(entry.path());
        return found;
    }

protected:
    Testing::ChildProcess::Result Run(const std::vector<std::string>& arguments) {
        return Run(arguments, {}, Testing::ChildProcess::Limits{});
    }
    // `environment`: NAME=VALUE entries on top of the test's own.
    Testing::ChildProcess::Result Run(const std::vector<std::string>& arguments, std::vector<std::string> environment,
                                      Testing::ChildProcess::Limits limits) {
        // The user's own data folder stays untouched when a test forgets --data-dir.
        const bool dataHomeGiven = std::any_of(environment.begin(), environment.end(), [](const std::string& entry) {
            return entry.starts_with("XDG_DATA_HOME=");
        });
        if (!dataHomeGiven) environment.push_back("XDG_DATA_HOME=" + (scratch.Path() / "xdg").string());
        // A run that draws (a window, or a screenshot) ends with SDL unloading the GL driver, whose own
        // allocations then read as leaks from an unknown module; with the driver kept loaded there are
        // none. Such runs go without the leak check; the render tests check our drawing in-process.
        const auto given = [&](const char* option) {
            return std::find(arguments.begin(), arguments.end(), option) != arguments.end();
        };
        if (given("--screenshot") || !given("--headless")) limits.CheckLeaks = false;
        return Testing::ChildProcess::Run(ARCHERY_RUNNER_PATH, arguments, environment, limits);
    }
    std::filesystem::path DataDir() const { return data.Path(); }

    Testing::TemporaryFolder scratch;
    Testing::TemporaryFolder data;
};
