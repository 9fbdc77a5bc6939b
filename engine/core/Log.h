#pragma once

#include <string_view>
#include <vector>

#include "engine/core/LogLevel.h"
#include "engine/core/LogSink.h"
#include "engine/core/StderrLogSink.h"

namespace Engine {

// The log of one world. Messages are plain text; sinks decide how a line looks. Sinks are not
// owned and must be removed before they are destroyed.
class Log {
public:
    Log() = default;
    Log(const Log&) = delete;
    Log& operator=(const Log&) = delete;

    void Debug(std::string_view message, const void* context = nullptr, std::string_view contextName = {});
    void Info(std::string_view message, const void* context = nullptr, std::string_view contextName = {});
    void Warning(std::string_view message, const void* context = nullptr, std::string_view contextName = {});
    void Error(std::string_view message, const void* context = nullptr, std::string_view contextName = {});
    void Write(LogLevel level, std::string_view message, const void* context = nullptr,
               std::string_view contextName = {});

    // Adding a sink twice has no effect, so a line is never delivered twice to one sink.
    void AddSink(LogSink& sink);
    void RemoveSink(LogSink& sink);

    void SetDefaultSinkEnabled(bool enabled);
    bool DefaultSinkEnabled() const;

private:
    StderrLogSink defaultSink;
    bool defaultSinkEnabled = true;
    std::vector<LogSink*> sinks;
    int writeDepth = 0;
};

}  // namespace Engine
