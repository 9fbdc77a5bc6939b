#pragma once

#include <cstdio>

#include "engine/core/LogSink.h"

namespace Engine {

// Writes each entry as one line: info bare, "warning: "/"error: " prefixed, " (<context>)" appended.
class StderrLogSink : public LogSink {
public:
    // The stream is a parameter only so tests can read back what was written.
    explicit StderrLogSink(std::FILE* stream = stderr);

    void Write(const LogEntry& entry) override;

private:
    std::FILE* stream;
};

}  // namespace Engine
