#include "ChildProcess.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

// The bounds every run of the game in these tests relies on.
namespace {

using Testing::ChildProcess;
namespace fs = std::filesystem;

ChildProcess::Result Shell(const std::string& script, const ChildProcess::Limits& limits = ChildProcess::Limits()) {
    return ChildProcess::Run("/bin/sh", {"-c", script}, {}, limits);
}

TEST(ChildProcessTest, CapturesBothStreamsAndTheExitCode) {
    const ChildProcess::Result result = Shell("echo out; echo err >&2; exit 3");
    EXPECT_TRUE(result.Exited(3)) << result.Describe();
    EXPECT_FALSE(result.Signal);
    EXPECT_EQ(result.Out, "out\n");
    EXPECT_EQ(result.Err, "err\n");
}

TEST(ChildProcessTest, ADeathBySignalIsToldApartFromAnExit) {
    // $$ is the shell's own process id, so the shell itself dies. If only a child of the shell
    // were hit, the shell could still exit with a code such as 139.
    const ChildProcess::Result result = Shell("kill -SEGV $$");
    EXPECT_FALSE(result.ExitCode);
    EXPECT_EQ(result.Signal, SIGSEGV);
    EXPECT_FALSE(result.TimedOut);
    EXPECT_NE(result.Describe().find("killed by signal 11"), std::string::npos) << result.Describe();
}

// The background sleep keeps the output open after the shell is gone; the group is killed too.
// The test waits for the background sleep's end itself: were it left alive, that wait would
// outlast the test run's timeout, which reports it.
TEST(ChildProcessTest, AChildThatOutlivesItsTimeIsKilledWithWhatItStarted) {
    ChildProcess::Limits limits;
    limits.Timeout = std::chrono::milliseconds(300);
    const ChildProcess::Result result = Shell("sleep 1000 & echo started $!; sleep 1000", limits);
    std::istringstream out(result.Out);
    std::string started;
    int background = 0;
    ASSERT_TRUE(out >> started >> background) << result.Out;
    EXPECT_EQ(started, "started");
    const int process = ChildProcess::ExitDescriptor(background);
    if (process >= 0) {  // else it is gone already
        pollfd exit{process, POLLIN, 0};
        while (::poll(&exit, 1, -1) < 0) ASSERT_EQ(errno, EINTR);
        ::close(process);
    }
    EXPECT_TRUE(result.TimedOut);
    EXPECT_EQ(result.Signal, SIGKILL);
    EXPECT_EQ(result.Describe(), "timed out and was killed");
}

TEST(ChildProcessTest, TheChildsMemoryIsBounded) {
#if defined(__SANITIZE_ADDRESS__)
    // The sanitizer reserves far more address space than any bound, so it enforces the bound itself.
    const ChildProcess::Result result = Shell("echo \"$ASAN_OPTIONS\"");
    EXPECT_NE(result.Out.find("hard_rss_limit_mb=1024"), std::string::npos) << result.Out;
#else
    const ChildProcess::Result result = Shell("ulimit -v");
    // ulimit -v prints KiB: the default bound of 1 << 30 bytes divided by 1024 is 1048576.
    EXPECT_EQ(result.Out, "1048576\n");
#endif
    EXPECT_TRUE(result.Exited(0)) << result.Describe();
}

TEST(ChildProcessTest, AReadOnlyFolderCanBeMadeReadOnlyForAChildOfRoot) {
    Testing::TemporaryFolder scratch;
    const fs::path folder = scratch.Path() / "read-only";
    fs::create_directories(folder);
    fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);
    ChildProcess::Limits limits;
    limits.HonourFilePermissions = true;
    const ChildProcess::Result result = Shell("touch '" + (folder / "file").string() + "'", limits);
    if (result.Exited(ChildProcess::CANNOT_DROP_CAPABILITIES)) GTEST_SKIP() << result.Err;
    // The exit code must be present, so that a child ended by a signal does not count as a refused
    // write.
    EXPECT_TRUE(result.ExitCode && *result.ExitCode != 0) << result.Describe();
    EXPECT_FALSE(fs::exists(folder / "file"));
}

}  // namespace
