#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include "engine/core/LogSink.h"

namespace Engine {

// Keeps every entry in memory, for tests and the in-game console.
class CaptureLogSink : public LogSink {
public:
    std::vector<LogEntry> Entries;

    void Write(const LogEntry& entry) override;

    std::size_t Count(LogLevel level) const;
    // True when an entry of this level has the substring in its message.
    bool Contains(LogLevel level, std::string_view substring) const;
    void Clear();
};

}  // namespace Engine
