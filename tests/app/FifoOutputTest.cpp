#include "ArcheryRunnerTest.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

// A FIFO nobody reads, named where the game writes or reads a file: the run is refused at once
// with a message naming the option and the file, as a person would see it, instead of waiting
// in open() for a reader that never comes.
namespace {

namespace fs = std::filesystem;

struct FifoCase {
    const char* Name;
    std::vector<std::string> Arguments;  // "FIFO" stands for the FIFO's path
    int ExitCode;
    const char* Message;  // "FIFO" stands for the FIFO's path
};

class FifoOutputTest : public ArcheryRunnerTest, public ::testing::WithParamInterface<FifoCase> {};

std::string WithFifo(std::string text, const std::string& fifo) {
    for (std::size_t at; (at = text.find("FIFO")) != std::string::npos;) text.replace(at, 4, fifo);
    return text;
}

TEST_P(FifoOutputTest, IsRefusedAtOnceNamingTheFile) {
    const fs::path fifo = scratch.Path() / "pipe";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    std::vector<std::string> arguments{"--headless", "--data-dir", DataDir().string()};
    for (const std::string& argument : GetParam().Arguments) arguments.push_back(WithFifo(argument, fifo.string()));

    const Testing::ChildProcess::Result result = Run(arguments);

    ASSERT_TRUE(result.Exited(GetParam().ExitCode)) << result.Describe() << "\n" << result.Err;
    EXPECT_NE(result.Err.find(WithFifo(GetParam().Message, fifo.string())), std::string::npos) << result.Err;
    EXPECT_TRUE(fs::is_fifo(fifo));
}

INSTANTIATE_TEST_SUITE_P(Options, FifoOutputTest,
                         ::testing::Values(FifoCase{"Record",
                                                    {"--autoplay", "--levels", "1", "--record", "FIFO"},
                                                    2,
                                                    "--record cannot write FIFO: not a regular file"},
                                           FifoCase{"Screenshot",
                                                    {"--frames", "2", "--screenshot", "FIFO", "--at-frame", "1"},
                                                    2,
                                                    "--screenshot cannot write FIFO: not a regular file"},
                                           FifoCase{"Replay",
                                                    {"--levels", "1", "--replay", "FIFO"},
                                                    1,
                                                    "cannot read the recording FIFO: not a regular file"}),
                         [](const auto& test) { return std::string(test.param.Name); });

}  // namespace
