#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

// Runs many commands of one program as separate processes, a bounded number at a time, each
// with its standard output and error in files of its own. Separate processes keep the runs
// apart: each has its own world and its own singletons, whatever the game's code shares.
class ProcessPool {
public:
    struct Job {
        std::vector<std::string> Arguments;
        // Where the job's standard output and error go; their folder exists.
        std::filesystem::path OutFile;
        std::filesystem::path ErrFile;
    };
    struct Outcome {
        // Set when the process exited on its own; otherwise a signal ended it.
        std::optional<int> ExitCode;
        std::optional<int> Signal;
    };

    // The cores this process may run on (its CPU affinity, so `taskset` counts), at least 1.
    static int UsableCores();

    // Runs every job of `program`, at most `parallel` at once, and returns their outcomes in
    // the jobs' order. Throws std::runtime_error when a process cannot be started.
    static std::vector<Outcome> RunAll(const std::filesystem::path& program, const std::vector<Job>& jobs,
                                       int parallel);
};
