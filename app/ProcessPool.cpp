/*
 * Runs jobs as child processes and starts the next one whenever a running one ends. RunAll maps
 * each process id to its job's index, so an outcome lands in the job's place whatever order the
 * processes finish in. It waits for any child of the calling process, so nothing else in the
 * process should be waiting for children of its own meanwhile: their exit status would be
 * collected here and dropped.
 */
#include "app/ProcessPool.h"

#include <fcntl.h>
#include <sched.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <map>
#include <stdexcept>
#include <utility>

extern char** environ;

namespace {

pid_t Start(const std::filesystem::path& program, const ProcessPool::Job& job) {
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    // With the null device as standard input, a job that reads gets end of file at once instead of
    // taking input meant for the parent.
    posix_spawn_file_actions_addopen(&files, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&files, STDOUT_FILENO, job.OutFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&files, STDERR_FILENO, job.ErrFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    std::vector<char*> argv;
    std::string name = program.string();
    argv.push_back(name.data());
    // argv holds pointers into these strings, so the copy must be complete before the first
    // pointer is taken and must live until the spawn call returns.
    std::vector<std::string> arguments = job.Arguments;
    for (std::string& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    const int error = posix_spawn(&pid, name.c_str(), &files, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&files);
    // posix_spawn returns the error number itself, so errno is not consulted.
    if (error != 0) throw std::runtime_error("cannot start " + name + ": " + std::strerror(error));
    return pid;
}

// Waits for the process (any of this process's children for -1) and says which one ended how.
std::pair<pid_t, ProcessPool::Outcome> Wait(pid_t which) {
    int status = 0;
    pid_t pid = -1;
    // A signal handled by this process can interrupt the wait; that is no failure, and the wait
    // starts again.
    while ((pid = waitpid(which, &status, 0)) < 0)
        if (errno != EINTR) throw std::runtime_error(std::string("cannot wait for a run: ") + std::strerror(errno));
    ProcessPool::Outcome outcome;
    // Without extra flags waitpid reports only processes that have ended, so exactly one of the
    // two fields is set.
    if (WIFEXITED(status)) outcome.ExitCode = WEXITSTATUS(status);
    if (WIFSIGNALED(status)) outcome.Signal = WTERMSIG(status);
    return {pid, outcome};
}

}  // namespace

int ProcessPool::UsableCores() {
#ifdef __EMSCRIPTEN__
    return 1;  // WebAssembly has one thread and no processes to spread work over
#else
    cpu_set_t cores;
    CPU_ZERO(&cores);
    // When the affinity cannot be read, one core is assumed.
    if (sched_getaffinity(0, sizeof(cores), &cores) != 0) return 1;
    return std::max(1, CPU_COUNT(&cores));
#endif
}

std::vector<ProcessPool::Outcome> ProcessPool::RunAll(const std::filesystem::path& program,
                                                      const std::vector<Job>& jobs, int parallel) {
    std::vector<Outcome> outcomes(jobs.size());
    std::map<pid_t, std::size_t> running;
    std::size_t next = 0;
    const auto reapOne = [&] {
        const auto [pid, outcome] = Wait(-1);
        const auto found = running.find(pid);
        // The job count is unchanged then, and the loop in RunAll simply waits again.
        if (found == running.end()) return;  // not one of ours
        outcomes[found->second] = outcome;
        running.erase(found);
    };
    try {
        while (next < jobs.size() || !running.empty()) {
            // A parallel of 0 or less counts as 1; otherwise no job would start and the wait below
            // would fail for lack of children. With three jobs and a parallel of 2, jobs 0 and 1
            // start, one is reaped, and only then does job 2 start.
            while (next < jobs.size() && static_cast<int>(running.size()) < std::max(1, parallel)) {
                running.emplace(Start(program, jobs[next]), next);
                ++next;
            }
            reapOne();
        }
    } catch (...) {
        // Nothing is left behind: the runs already started are ended and waited for.
        for (const auto& [pid, index] : running) {
            // SIGKILL cannot be caught or ignored, so the wait that follows is sure to end.
            kill(pid, SIGKILL);
            Wait(pid);
        }
        throw;
    }
    return outcomes;
}
