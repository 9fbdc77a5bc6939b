/*
 * Runs a program as a child process, collects its output and enforces limits on time and memory.
 * Run prepares all strings before the fork, so that the child only has to set up its streams and
 * limits and execute the program. The parent then polls both pipes until they close, waits for the
 * exit through a process descriptor, and reaps the child. Both waits share one deadline. The child
 * leads its own process group, so a kill also reaches the processes it started in that group.
 */
#include "ChildProcess.h"

#include <fcntl.h>
#include <linux/capability.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <system_error>

extern char** environ;

namespace Testing {
namespace {

#if defined(__SANITIZE_ADDRESS__)
// Decides how memory is limited. AddressSanitizer reserves a huge address range at startup, so a
// limit on address space would stop the program; its own options are used instead.
constexpr bool UNDER_ADDRESS_SANITIZER = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
// The check is nested because a preprocessor without __has_feature could not parse it in the outer
// condition.
constexpr bool UNDER_ADDRESS_SANITIZER = true;
#else
constexpr bool UNDER_ADDRESS_SANITIZER = false;
#endif
#else
constexpr bool UNDER_ADDRESS_SANITIZER = false;
#endif

// Reads errno, so nothing that may change it can come between the failed call and this one.
[[noreturn]] void ThrowErrno(const char* what) { throw std::system_error(errno, std::generic_category(), what); }

// An entry without "=" is returned whole.
std::string NameOf(const std::string& entry) { return entry.substr(0, entry.find('=')); }

// The test's environment with `overrides` replacing entries of the same name.
std::vector<std::string> ChildEnvironment(const std::vector<std::string>& overrides,
                                          const ChildProcess::Limits& limits) {
    std::vector<std::string> result;
    std::string sanitizerOptions;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        const std::string text(*entry);
        bool replaced = false;
        for (const std::string& override : overrides) replaced = replaced || NameOf(override) == NameOf(text);
        // Held back rather than copied, so the limits can be joined to the options already set.
        if (NameOf(text) == "ASAN_OPTIONS")
            sanitizerOptions = text.substr(text.find('=') + 1);
        else if (!replaced)
            result.push_back(text);
    }
    result.insert(result.end(), overrides.begin(), overrides.end());
    if (UNDER_ADDRESS_SANITIZER) {
        // Bytes to mebibytes: 536870912 becomes 512.
        const std::size_t megabytes = limits.MemoryBytes >> 20;
        sanitizerOptions += (sanitizerOptions.empty() ? "" : ":") + std::string("hard_rss_limit_mb=") +
                            std::to_string(megabytes) + ":malloc_limit_mb=" + std::to_string(megabytes);
        if (!limits.CheckLeaks) sanitizerOptions += ":detect_leaks=0";
        result.push_back("ASAN_OPTIONS=" + sanitizerOptions);
    }
    return result;
}

// The pointers refer into the given strings, which must outlive them and stay unmodified. The
// closing null pointer is how execve finds the end of the list.
std::vector<char*> Pointers(std::vector<std::string>& texts) {
    std::vector<char*> pointers;
    for (std::string& text : texts) pointers.push_back(text.data());
    pointers.push_back(nullptr);
    return pointers;
}

// Only async-signal-safe calls from here on: the child of a threaded test program.
[[noreturn]] void FailInChild(const char* what, int code) {
    const char* reason = std::strerror(errno);
    (void)!::write(STDERR_FILENO, what, std::strlen(what));
    (void)!::write(STDERR_FILENO, ": ", 2);
    (void)!::write(STDERR_FILENO, reason, std::strlen(reason));
    (void)!::write(STDERR_FILENO, "\n", 1);
    ::_exit(code);
}

// Never returns: it either becomes the program or exits with a code that stands for a failed
// start.
[[noreturn]] void StartChild(const char* program, char** argv, char** envp, int out, int err,
                             const ChildProcess::Limits& limits) {
    ::setpgid(0, 0);
    const int nothing = ::open("/dev/null", O_RDONLY);
    // Copies made by dup2 lack the close-on-exec flag, so the three standard streams survive
    // execve while the original pipe ends are closed by it.
    if (nothing < 0 || ::dup2(nothing, STDIN_FILENO) < 0 || ::dup2(out, STDOUT_FILENO) < 0 ||
        ::dup2(err, STDERR_FILENO) < 0)
        ::_exit(127);
    if (!UNDER_ADDRESS_SANITIZER) {
        const rlimit memory{limits.MemoryBytes, limits.MemoryBytes};
        if (::setrlimit(RLIMIT_AS, &memory) != 0) FailInChild("cannot limit the address space", 127);
    }
    // Root passes permission checks through these capabilities, so a test of an unreadable file
    // would fail to see an error. The separate exit code lets a caller tell this failure from the
    // others.
    if (limits.HonourFilePermissions && ::geteuid() == 0) {
        // Dropped from the bounding set, they are gone from the program once it is executed.
        if (::prctl(PR_CAPBSET_DROP, CAP_DAC_OVERRIDE, 0, 0, 0) != 0 ||
            ::prctl(PR_CAPBSET_DROP, CAP_DAC_READ_SEARCH, 0, 0, 0) != 0)
            FailInChild("cannot drop the capabilities that override file permissions",
                        ChildProcess::CANNOT_DROP_CAPABILITIES);
    }
    ::execve(program, argv, envp);
    // Reached only when execve has failed.
    FailInChild(program, 127);
}

}  // namespace

// The timeout is tested first, because a child killed for it also has a signal set.
std::string ChildProcess::Result::Describe() const {
    if (TimedOut) return "timed out and was killed";
    if (Signal) return "killed by signal " + std::to_string(*Signal) + " (" + ::strsignal(*Signal) + ")";
    if (ExitCode) return "exit code " + std::to_string(*ExitCode);
    return "did not run";
}

// The descriptor becomes readable in poll when the process exits. It is -1 with errno set on
// failure, and the caller closes it.
int ChildProcess::ExitDescriptor(int pid) { return static_cast<int>(::syscall(SYS_pidfd_open, pid, 0)); }

ChildProcess::Result ChildProcess::Run(const std::filesystem::path& program, const std::vector<std::string>& arguments,
                                       const std::vector<std::string>& environment, const Limits& limits) {
    // By convention the first argument is the program itself.
    std::vector<std::string> argvTexts{program.string()};
    argvTexts.insert(argvTexts.end(), arguments.begin(), arguments.end());
    std::vector<std::string> envTexts = ChildEnvironment(environment, limits);
    std::vector<char*> argv = Pointers(argvTexts);
    std::vector<char*> envp = Pointers(envTexts);

    int out[2];
    int err[2];
    // Close-on-exec keeps these ends out of other programs started meanwhile, which could
    // otherwise hold a pipe open and delay its end.
    if (::pipe2(out, O_CLOEXEC) != 0) ThrowErrno("pipe");
    if (::pipe2(err, O_CLOEXEC) != 0) ThrowErrno("pipe");
    const std::string path = program.string();
    const pid_t pid = ::fork();
    if (pid < 0) ThrowErrno("fork");
    if (pid == 0) StartChild(path.c_str(), argv.data(), envp.data(), out[1], err[1], limits);
    // Also here, so a kill of the group cannot come before the child has made it.
    ::setpgid(pid, pid);
    const int process = ExitDescriptor(pid);
    if (process < 0) {
        // The kill may overwrite errno, which ThrowErrno reads.
        const int error = errno;
        ::kill(-pid, SIGKILL);
        errno = error;
        ThrowErrno("pidfd_open");
    }
    ::close(out[1]);
    ::close(err[1]);

    Result result;
    const auto deadline = std::chrono::steady_clock::now() + limits.Timeout;
    // The two output streams, and the descriptor that wakes KillWhen (poll skips a negative one).
    pollfd streams[3] = {
        {out[0], POLLIN, 0}, {err[0], POLLIN, 0}, {limits.KillWhen ? limits.WakeDescriptor : -1, POLLIN, 0}};
    std::string* texts[2] = {&result.Out, &result.Err};
    int openStreams = 2;
    // A pipe ends only when its last writer has closed it, so a process left behind by the child
    // can keep this loop going until the deadline.
    while (openStreams > 0 && !result.TimedOut) {
        // Recomputed on each pass, so neither output nor interrupted calls extend the time. Less
        // than a millisecond rounds to 0 and counts as expired.
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        const int ready = left.count() <= 0 ? 0 : ::poll(streams, 3, static_cast<int>(left.count()));
        if (ready < 0 && errno == EINTR) continue;
        if (ready <= 0) {
            result.TimedOut = true;
            break;
        }
        if (streams[2].fd >= 0 && streams[2].revents != 0) {
            char drained[4096];
            // Empties the wake descriptor so it does not wake poll again at once. It must be
            // non-blocking, or the last read would hang.
            while (::read(streams[2].fd, drained, sizeof drained) > 0) {
            }
        }
        // Asked after each wake-up, whether by output or by the wake descriptor, until it first
        // says yes. The loop then goes on, to collect what is still in the pipes.
        if (limits.KillWhen && !result.KilledWhenAsked && limits.KillWhen()) {
            ::kill(-pid, SIGKILL);
            result.KilledWhenAsked = true;
            streams[2].fd = -1;
        }
        for (int i = 0; i < 2; ++i) {
            // Any event counts, since a closed pipe may report only a hang-up and its end is seen
            // by reading.
            if (streams[i].fd < 0 || streams[i].revents == 0) continue;
            char buffer[4096];
            const ssize_t count = ::read(streams[i].fd, buffer, sizeof buffer);
            if (count > 0) {
                texts[i]->append(buffer, static_cast<std::size_t>(count));
            } else if (count == 0 || errno != EINTR) {
                ::close(streams[i].fd);
                // Makes poll skip the stream and keeps the cleanup below from closing it twice.
                streams[i].fd = -1;
                --openStreams;
            }
        }
    }
    // Output closed is not exit: wait for the exit itself (the process descriptor becomes
    // readable), within what is left of the time.
    int status = 0;
    while (!result.TimedOut) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        pollfd exit{process, POLLIN, 0};
        const int ready = left.count() <= 0 ? 0 : ::poll(&exit, 1, static_cast<int>(left.count()));
        if (ready < 0 && errno == EINTR) continue;
        if (ready < 0) ThrowErrno("poll");
        if (ready == 0) {
            result.TimedOut = true;
            break;
        }
        // The descriptor has reported the exit, so this does not block.
        const pid_t done = ::waitpid(pid, &status, 0);
        if (done == pid) break;
        if (done < 0 && errno != EINTR) ThrowErrno("waitpid");
    }
    if (result.TimedOut) {
        ::kill(-pid, SIGKILL);
        // SIGKILL cannot be caught, so the wait ends, and it reaps the child so that no zombie
        // remains.
        while (::waitpid(pid, &status, 0) < 0)
            if (errno != EINTR) ThrowErrno("waitpid");
    }
    for (int i = 0; i < 2; ++i)  // the wake descriptor is the caller's
        if (streams[i].fd >= 0) ::close(streams[i].fd);
    ::close(process);
    // At most one of the two is set. A child killed on request shows up here as ended by a signal.
    if (WIFEXITED(status)) result.ExitCode = WEXITSTATUS(status);
    if (WIFSIGNALED(status)) result.Signal = WTERMSIG(status);
    return result;
}

}  // namespace Testing
