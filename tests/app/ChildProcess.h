#pragma once

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace Testing {

// Runs a program as a separate process, bounded in time and memory, and captures what it
// prints, so a test of a misbehaving program fails with a message instead of hanging or
// exhausting the machine.
class ChildProcess {
public:
    struct Limits {
        // The child is killed (with everything it started) once this has passed: a guard against
        // hangs, ten times the longest run of the game a test makes with it (twelve levels
        // autoplayed, 3.4 s under the sanitizers on a loaded machine), rounded up.
        std::chrono::milliseconds Timeout{60000};
        // The child's address space. Under AddressSanitizer, which reserves terabytes of
        // address space for itself, the same bound applies to what it maps and keeps resident.
        std::size_t MemoryBytes = std::size_t{1} << 30;
        // When the test runs as root the child drops the capabilities that override file
        // permissions, so that a read-only folder is read-only to it as well.
        bool HonourFilePermissions = false;
        // Asked again whenever the descriptor becomes readable (after it is drained) and whenever
        // the child prints: true kills the child (with everything it started) at once, as a
        // phone kills an app without notice. The descriptor is non-blocking and stays the caller's; -1: none, the child's output alone asks.
        std::function<bool()> KillWhen;
        int WakeDescriptor = -1;
        // Under LeakSanitizer, whether the child's exit is checked for leaks.
        bool CheckLeaks = true;
    };

    struct Result {
        // Set when the child exited on its own.
        std::optional<int> ExitCode;
        // Set when a signal ended the child, including the kill after a timeout.
        std::optional<int> Signal;
        bool TimedOut = false;
        // Killed because KillWhen said so.
        bool KilledWhenAsked = false;
        std::string Out;
        std::string Err;

        bool Exited(int code) const { return ExitCode == code; }
        // "exit code 1", "killed by signal 6 (Aborted)", "timed out after 10 s and was killed".
        std::string Describe() const;
    };

    // Exit code of a child that could not give up the capabilities HonourFilePermissions asks for.
    static constexpr int CANNOT_DROP_CAPABILITIES = 125;

    // `environment` holds NAME=VALUE entries that are added to, or replace, the test's own.
    static Result Run(const std::filesystem::path& program, const std::vector<std::string>& arguments,
                      const std::vector<std::string>& environment, const Limits& limits);
    static Result Run(const std::filesystem::path& program, const std::vector<std::string>& arguments,
                      const std::vector<std::string>& environment) {
        return Run(program, arguments, environment, Limits{});
    }

    // A descriptor of the process that becomes readable once it has ended, any process, not
    // only a child; -1 with errno set when there is none (ESRCH: no such process).
    static int ExitDescriptor(int pid);
};

}  // namespace Testing
