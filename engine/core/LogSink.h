#pragma once

#include <string>

#include "engine/core/LogLevel.h"

namespace Engine {

// One line of the log. Context is the scene object the line is about, if any; the log never
// dereferences or owns it, so ContextName carries its name or path for display.
struct LogEntry {
    LogLevel Level = LogLevel::Info;
    std::string Message;
    const void* Context = nullptr;
    std::string ContextName;
};

class LogSink {
public:
    virtual ~LogSink();
    virtual void Write(const LogEntry& entry) = 0;
};

}  // namespace Engine
