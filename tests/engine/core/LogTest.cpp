/*
 * Checks how a log hands lines to its sinks and how the stderr sink turns an entry into text. The
 * fixture adds a capturing sink to a fresh log before each test, so a logged line can be read back
 * as an entry with level, message and context. Tests that change the set of sinks do so by hand
 * and then log again to see who still receives lines. The parameterised suite bypasses the log: it
 * writes one entry straight to a sink over a temporary file and compares the bytes.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <ostream>
#include <string>

#include "engine/core/CaptureLogSink.h"
#include "engine/core/Log.h"
#include "engine/core/StderrLogSink.h"

namespace Engine {
namespace {

class LogTest : public ::testing::Test {
protected:
    void SetUp() override {
        log.SetDefaultSinkEnabled(false);
        log.AddSink(capture);
    }

    Log log;
    CaptureLogSink capture;
};

TEST_F(LogTest, EachLevelReachesTheSinkWithItsContext) {
    // Only the address matters: the context is compared as a pointer, so the value is not looked
    // at.
    const int target = 0;
    log.Info("started");
    log.Warning("door missing", &target, "Level/Door");
    log.Error("broken");

    ASSERT_EQ(capture.Entries.size(), 3u);
    EXPECT_EQ(capture.Entries[0].Level, LogLevel::Info);
    EXPECT_EQ(capture.Entries[0].Message, "started");
    EXPECT_EQ(capture.Entries[0].Context, nullptr);
    EXPECT_EQ(capture.Entries[1].Level, LogLevel::Warning);
    EXPECT_EQ(capture.Entries[1].Context, &target);
    EXPECT_EQ(capture.Entries[1].ContextName, "Level/Door");
    EXPECT_EQ(capture.Entries[2].Level, LogLevel::Error);
    EXPECT_EQ(capture.Count(LogLevel::Warning), 1u);
    EXPECT_TRUE(capture.Contains(LogLevel::Warning, "missing"));
    EXPECT_FALSE(capture.Contains(LogLevel::Error, "missing"));
}

TEST_F(LogTest, SinkAddedTwiceGetsEachLineOnce) {
    // SetUp has already added capture, so this is the second registration. If it counted, the line
    // below would be stored twice.
    log.AddSink(capture);
    log.Info("once");
    EXPECT_EQ(capture.Entries.size(), 1u);
}

TEST_F(LogTest, RemovedSinkGetsNothingMore) {
    CaptureLogSink other;
    log.AddSink(other);
    log.RemoveSink(capture);
    log.Info("after");
    EXPECT_TRUE(capture.Entries.empty());
    EXPECT_EQ(other.Entries.size(), 1u);
}

// A console closing itself while it handles a line must not break delivery to the others.
TEST_F(LogTest, SinkMayRemoveItselfWhileWriting) {
    // Takes itself off the list from inside Write, while the log is still delivering the line.
    struct SelfRemovingSink : LogSink {
        Log* Owner = nullptr;
        int Writes = 0;
        void Write(const LogEntry&) override {
            ++Writes;
            Owner->RemoveSink(*this);
        }
    } selfRemoving;
    selfRemoving.Owner = &log;
    // Adding capture again puts it after the self-removing sink. A plain index loop over a list
    // would skip exactly that next sink once the current one is erased.
    log.RemoveSink(capture);
    log.AddSink(selfRemoving);
    log.AddSink(capture);

    log.Info("one");
    log.Info("two");

    // The first line reaches both sinks and the second only capture, hence 1 write against 2
    // entries.
    EXPECT_EQ(selfRemoving.Writes, 1);
    EXPECT_EQ(capture.Entries.size(), 2u);
}

TEST_F(LogTest, ClearForgetsEntries) {
    log.Error("x");
    capture.Clear();
    EXPECT_EQ(capture.Count(LogLevel::Error), 0u);
}

struct FormatCase {
    LogLevel Level;
    const char* Message;
    const char* ContextName;
    const char* Line;
};

// GoogleTest finds this by argument lookup and prints the expected line as the parameter, where it
// would otherwise dump the raw bytes of the struct.
void PrintTo(const FormatCase& c, std::ostream* os) { *os << '"' << c.Line << '"'; }

class StderrLogSinkFormatTest : public ::testing::TestWithParam<FormatCase> {};

TEST_P(StderrLogSinkFormatTest, WritesOneLineWithLevelPrefixAndContext) {
    const FormatCase& c = GetParam();
    std::FILE* stream = std::tmpfile();
    ASSERT_NE(stream, nullptr);
    StderrLogSink sink(stream);
    sink.Write(LogEntry{c.Level, c.Message, nullptr, c.ContextName});

    // A stream that was just written needs a flush or a reposition before it is read; rewind does
    // this and goes back to the first byte.
    std::rewind(stream);
    std::string written;
    // ch stays an int so that EOF differs from every byte value.
    for (int ch = std::fgetc(stream); ch != EOF; ch = std::fgetc(stream)) {
        written += static_cast<char>(ch);
    }
    std::fclose(stream);
    EXPECT_EQ(written, c.Line);
}

INSTANTIATE_TEST_SUITE_P(Levels, StderrLogSinkFormatTest,
                         ::testing::Values(FormatCase{LogLevel::Info, "Start", "", "Start\n"},
                                           FormatCase{LogLevel::Warning, "slow frame", "", "warning: slow frame\n"},
                                           FormatCase{LogLevel::Error, "no camera", "", "error: no camera\n"},
                                           FormatCase{LogLevel::Warning, "no target", "Level/Button",
                                                      "warning: no target (Level/Button)\n"},
                                           FormatCase{LogLevel::Info, "Complete", "Ads", "Complete (Ads)\n"}));

}  // namespace
}  // namespace Engine
