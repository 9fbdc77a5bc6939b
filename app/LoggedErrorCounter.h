#pragma once

#include "engine/core/LogSink.h"

// Counts the error lines of a run, so a run whose hooks failed does not report success.
class LoggedErrorCounter final : public Engine::LogSink {
public:
    void Write(const Engine::LogEntry& entry) override {
        if (entry.Level == Engine::LogLevel::Error) ++count;
    }
    int Count() const { return count; }

private:
    int count = 0;
};
