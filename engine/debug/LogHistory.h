#pragma once

#include "engine/core/LogSink.h"

#include <cstddef>
#include <vector>

namespace Engine {

// The latest lines of a world's log, kept for the in-game console whether it is shown or not,
// so opening it shows what happened before. The oldest line goes once CAPACITY are kept.
class LogHistory final : public LogSink {
public:
    static constexpr std::size_t CAPACITY = 2000;

    void Write(const LogEntry& entry) override;

    std::size_t Count() const { return count; }
    // Line 0 is the oldest kept.
    const LogEntry& Line(std::size_t index) const { return lines[(first + index) % CAPACITY]; }
    // Lines written since the history began, including those dropped.
    std::size_t Written() const { return written; }
    void Clear();

private:
    std::vector<LogEntry> lines;
    std::size_t first = 0;
    std::size_t count = 0;
    std::size_t written = 0;
};

}  // namespace Engine
