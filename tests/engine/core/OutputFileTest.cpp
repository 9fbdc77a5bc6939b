/*
 * Checks that an output file can be written where a regular file or nothing stands, and is refused
 * anywhere else. A refusal shows in two ways: Problem returns a text before anything is opened,
 * and Create throws std::runtime_error. The refusal tests put a FIFO or a folder at the path and
 * compare its type before and after, so a Create that replaced it would fail.
 */
#include "engine/core/OutputFile.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <stdexcept>
#include <string>

namespace {

namespace fs = std::filesystem;
using Engine::OutputFile;

std::string ReadText(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(OutputFileTest, ReplacesWhatARegularFileHeldAndCreatesAMissingOne) {
    Testing::TemporaryFolder folder;
    const fs::path existing = folder.Write("old.txt", "a much longer text than the new one");
    const fs::path missing = folder.Path() / "new.txt";
    // The old text is longer than the 12 bytes of "first second", so a Create that did not
    // truncate would leave its tail in the file and fail the comparison.
    for (const fs::path& file : {existing, missing}) {
        EXPECT_EQ(OutputFile::Problem(file), "") << file;
        OutputFile out = OutputFile::Create(file);
        out.Write("first ");
        out.Write("second");
        out.Close();
        EXPECT_EQ(ReadText(file), "first second") << file;
    }
}

struct NotAFile {
    const char* Name;
    // Puts something that is not a regular file at the path.
    std::function<void(const fs::path&)> Make;
};

class OutputFileRefusalTest : public ::testing::TestWithParam<NotAFile> {};

// Refused at once, found out before (Problem) and on the descriptor (Create), and left as it was.
TEST_P(OutputFileRefusalTest, IsRefusedAtOnceAndLeftAsItWas) {
    Testing::TemporaryFolder folder;
    const fs::path path = folder.Path() / "out";
    GetParam().Make(path);
    // symlink_status does not follow links, so this is the type of the entry at the path itself.
    const fs::file_type before = fs::symlink_status(path).type();

    EXPECT_NE(OutputFile::Problem(path).find("not a regular file"), std::string::npos);
    try {
        OutputFile::Create(path);
        ADD_FAILURE() << "created";
    } catch (const std::runtime_error& error) {
        const std::string message = error.what();
        // Opening a folder for writing fails in open with EISDIR, whose text is "Is a directory",
        // before the type of a descriptor can be looked at. Either wording therefore counts as a
        // refusal.
        EXPECT_TRUE(message.find("not a regular file") != std::string::npos ||
                    message.find("Is a directory") != std::string::npos)
            << message;
    }
    EXPECT_EQ(fs::symlink_status(path).type(), before);
}

// Opening a FIFO for writing waits for a reader unless it does not block.
INSTANTIATE_TEST_SUITE_P(
    Paths, OutputFileRefusalTest,
    ::testing::Values(NotAFile{"FifoWithoutAReader",
                               [](const fs::path& path) { ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0); }},
                      NotAFile{"Folder", [](const fs::path& path) { fs::create_directories(path); }}),
    [](const auto& test) { return std::string(test.param.Name); });

TEST(OutputFileTest, AFifoWithAReaderIsRefusedAndGetsNothing) {
    Testing::TemporaryFolder folder;
    const fs::path fifo = folder.Path() / "out";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // O_NONBLOCK lets the read end open although no writer exists. With this reader present a
    // non-blocking open for writing succeeds, so Create has to refuse by the type and not by a
    // failed open.
    const int reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    ASSERT_GE(reader, 0);
    EXPECT_THROW(OutputFile::Create(fifo), std::runtime_error);
    char byte = 0;
    // A read gives 0 once no writer is left, or -1 while one is open without data; 1 would mean
    // that a byte got through.
    EXPECT_LE(::read(reader, &byte, 1), 0);
    ::close(reader);
}

}  // namespace
